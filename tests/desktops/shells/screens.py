"""Pictures of what the user sees, to tell whether something has been drawn at a place, or has
changed there: from the X server (the whole screen is its root window), or from a Wayland
compositor, whose screen an X server inside it does not see."""
from harness import pictures


class Picture:
    """RGB pixels, a row after the other."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def area(self, box):
        x, y, width, height = box
        stride = self.width * 3
        return [self.rgb[row * stride + x * 3:row * stride + (x + width) * 3] for row in range(y, y + height)]

    def painted(self, box):
        """More than one colour shows in box."""
        rows = self.area(box)
        first = rows[0][:3]
        return any(row != first * (len(row) // 3) for row in rows)

    def differs(self, other, box):
        return self.area(box) != other.area(box)


class XScreen:
    def __init__(self, x):
        self.x = x

    def picture(self):
        rgb = pictures.grab(self.x)
        if rgb is None:
            raise AssertionError("could not read the screen")
        return Picture(self.x.screen.width_in_pixels, self.x.screen.height_in_pixels, rgb)

    def save(self, path, area=None):
        """The screen, or area (x, y, width, height) of it, as a PNG file."""
        if not pictures.screenshot(self.x, path, area):
            raise AssertionError(f"could not save the screen's picture {path}")
