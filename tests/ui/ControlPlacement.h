#pragma once
// A control of a form stands where the face's layout puts it, shown and whole: inside its form,
// its text not cut off, in the layout's font and colours, with its caption, tip and accessible
// name. The first difference fails the test: check QTest::currentTestFailed() after the call.

#include "FaceLayout.h"
#include "FaceQt.h"
#include "platform/drawing/Fonts.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QtTest>

enum class Placement {
    AsDesigned,
    // The display: its caption and its left edge follow its text (its right edge is checked
    // by the display's own tests).
    Display,
};

inline void CheckPlacement(const QWidget* client, const Face::Control& control, Placement placement = Placement::AsDesigned)
{
    const QString name = FaceText(control.Name);
    const auto* widget = client->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY2(widget, qPrintable(name + QStringLiteral(" is not on the form")));
    QVERIFY2(widget->isVisible(), qPrintable(name + QStringLiteral(" is hidden")));
    const QRect place = FaceRect(control.Place);
    const QRect at = widget->geometry();
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (control.Place.SizedToText()) {
        if (placement == Placement::Display)
            QCOMPARE(at.top(), place.top());
        else
            QCOMPARE(at.topLeft(), place.topLeft());
    } else {
        QCOMPARE(at, place);
    }
    if (label || control.Place.SizedToText()) {
        const QSize needed = widget->sizeHint();
        QVERIFY2(needed.width() <= at.width() && needed.height() <= at.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3 for its text, has %4 x %5")
                                .arg(name).arg(needed.width()).arg(needed.height()).arg(at.width()).arg(at.height())));
    }
    QVERIFY2(client->rect().contains(at),
             qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5 reaches out of its form's %6 x %7")
                            .arg(name).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                            .arg(client->width()).arg(client->height())));

    if (placement != Placement::Display) {
        if (label)
            QCOMPARE(label->text(), FaceText(control.Caption));
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            QCOMPARE(button->text(), FaceText(control.Caption));
    }
    QCOMPARE(widget->font(), fontFor(control.Font));
    if (control.Text)
        QCOMPARE(widget->palette().color(QPalette::WindowText), FaceColour(*control.Text));
    if (control.Fill) {
        QVERIFY2(widget->autoFillBackground(), qPrintable(name + QStringLiteral(" lets what is below show through")));
        QCOMPARE(widget->palette().color(QPalette::Window), FaceColour(*control.Fill));
    }
    if (control.Frame) {
        const auto* frame = qobject_cast<const QFrame*>(widget);
        QVERIFY2(frame && frame->frameStyle() == (QFrame::Box | QFrame::Plain) && frame->lineWidth() == 1,
                 qPrintable(name + QStringLiteral(" has no plain one-pixel frame")));
        QCOMPARE(widget->palette().color(QPalette::WindowText), FaceColour(*control.Frame));
    }
    QCOMPARE(widget->toolTip(), FaceText(control.Hint));
    if (!control.AccessibleName.empty())
        QCOMPARE(widget->accessibleName(), FaceText(control.AccessibleName));
}
