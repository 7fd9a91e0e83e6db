// startup_timer: starts one X11 program and measures how long it takes from exec until its
// main window is mapped, then how much resident memory it holds a little later.
//
//   startup_timer [--settle-ms N] [--timeout-ms N] [--netns] -- PROGRAM [ARG...]
//
// It selects SubstructureNotify on the root window before it forks, so no map can be missed.
// The child (optionally in a new, empty network namespace) takes a CLOCK_MONOTONIC timestamp
// right before execvp and hands it to the parent through a close-on-exec pipe. The parent
// waits for the first MapNotify of a top-level window (a child of the root) that is not
// override-redirect (tooltips, menus, splash popups) and, if the window carries _NET_WM_PID,
// belongs to the started process. Programs that set no _NET_WM_PID (plain Xt programs) are
// taken at their first such map: under a private X server with no window manager nothing
// else maps windows.
//
// The CPU time the program (all its threads) spent until that map comes from a task-clock
// counter (perf_event_open) that the timer attaches to the child before exec, so it has
// microsecond resolution; where the kernel refuses the counter, /proc/PID/stat's clock ticks
// at the map stand in (cpu_clock=ticks, 10 ms steps).
//
// A map says nothing about what the window shows: a program may map first and load its fonts
// afterwards. So the timer also watches every new top-level window with the X DAMAGE extension
// and reports when the mapped window was last drawn into (painted_ms), up to the settle time:
// the moment its first complete picture was on the screen, for programs that draw once and
// then wait for input, as all the compared ones do.
//
// settle-ms after the map it reads VmRSS (and friends) from /proc/PID/status and the CPU time
// so far, then ends the program (SIGTERM to its process group, SIGKILL after 3 s) and reaps
// it. It prints one line of key=value pairs on standard output:
//
//   startup_ms=41.237 painted_ms=55.102 cpu_map_ms=38.512 rss_kib=30112 rss_anon_kib=...
//   rss_file_kib=... rss_shmem_kib=... hwm_kib=... cpu_ms=... cpu_clock=task|ticks pid=...
//   window=0x... wm_pid=yes|absent skipped_override=N skipped_foreign=N netns=yes|no
//
// Exit status 0 on success, 1 when the measurement failed (message on standard error).

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <sys/uio.h>

#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* format, const char* detail = "")
{
    std::fprintf(stderr, "startup_timer: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n");
    std::exit(1);
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: startup_timer [--settle-ms N] [--timeout-ms N] [--netns] -- PROGRAM [ARG...]\n");
    std::exit(2);
}

// What the child sends through the pipe: 'T' and the timestamp just before exec, or 'E' and
// the errno of a failed step (then the child exits).
struct ChildMessage {
    char kind;
    int error;
    char step[16];
    double timestampMs;
};

void WriteAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// Reads one ChildMessage; returns false on end of file before a whole message.
bool ReadMessage(int fd, ChildMessage& message)
{
    char* p = reinterpret_cast<char*>(&message);
    size_t left = sizeof message;
    while (left > 0) {
        ssize_t n = read(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void ChildFail(int fd, const char* step)
{
    ChildMessage message{};
    message.kind = 'E';
    message.error = errno;
    std::snprintf(message.step, sizeof message.step, "%s", step);
    WriteAll(fd, &message, sizeof message);
    _exit(127);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window's _NET_WM_PID, or -1 when it has none.
long WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t netWmPid)
{
    if (netWmPid == XCB_ATOM_NONE)
        return -1;
    xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return static_cast<long>(*static_cast<uint32_t*>(xcb_get_property_value(reply.get())));
}

// Reads "Key:   1234 kB" from /proc/PID/status; -1 when missing.
long StatusKib(const std::string& status, const char* key)
{
    std::string needle = std::string("\n") + key + ":";
    size_t at = status.find(needle);
    if (at == std::string::npos)
        return -1;
    return std::strtol(status.c_str() + at + needle.size(), nullptr, 10);
}

std::string ReadFile(const std::string& path)
{
    std::string text = "\n";
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return {};
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

// utime + stime of the process in milliseconds, or -1.
double TicksCpuMs(pid_t pid)
{
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After ")": state(3) ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime(14) stime(15)
    const char* p = stat.c_str() + close + 1;
    char* end = nullptr;
    unsigned long long utime = 0, stime = 0;
    for (int field = 3; field <= 15; ++field) {
        while (*p == ' ')
            ++p;
        if (field == 14)
            utime = std::strtoull(p, &end, 10);
        else if (field == 15)
            stime = std::strtoull(p, &end, 10);
        while (*p && *p != ' ')
            ++p;
    }
    long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(ticks) : -1;
}

// A task-clock counter for the child and every thread or process it starts from exec on;
// -1 when the kernel refuses it (perf_event_paranoid). Counting starts at the exec.
int OpenTaskClock(pid_t pid)
{
    perf_event_attr attr{};
    attr.size = sizeof attr;
    attr.type = PERF_TYPE_SOFTWARE;
    attr.config = PERF_COUNT_SW_TASK_CLOCK;
    attr.disabled = 1;
    attr.enable_on_exec = 1;
    attr.inherit = 1;
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

// The counter's value in milliseconds (the sum over all threads, ended ones included).
double TaskClockMs(int fd)
{
    uint64_t ns = 0;
    if (read(fd, &ns, sizeof ns) != static_cast<ssize_t>(sizeof ns))
        return -1;
    return static_cast<double>(ns) / 1e6;
}

// The X DAMAGE extension, spoken directly (its client library's headers are not needed):
// QueryVersion once, then one Create per watched window, reporting every drawing.
xcb_extension_t damageExtension = {"DAMAGE", 0};

struct DamageQueryVersionRequest {
    uint8_t majorOpcode, minorOpcode;
    uint16_t length;
    uint32_t major, minor;
};

struct DamageCreateRequest {
    uint8_t majorOpcode, minorOpcode;
    uint16_t length;
    uint32_t damage, drawable;
    uint8_t level, pad[3];
};

constexpr uint8_t DamageReportRawRectangles = 0;

unsigned SendDamageRequest(xcb_connection_t* connection, uint8_t opcode, bool isVoid, void* request, size_t size)
{
    const xcb_protocol_request_t protocol{1, &damageExtension, opcode, static_cast<uint8_t>(isVoid ? 1 : 0)};
    iovec parts[3]{};  // xcb needs two spare entries in front of the request's own
    parts[2].iov_base = request;
    parts[2].iov_len = size;
    return xcb_send_request(connection, isVoid ? 0 : XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

// The first event code of DAMAGE, or -1 when the server lacks it.
int InitDamage(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &damageExtension);
    if (!extension || !extension->present)
        return -1;
    DamageQueryVersionRequest request{0, 0, 0, 1, 1};
    const unsigned sequence = SendDamageRequest(connection, 0, false, &request, sizeof request);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(connection, sequence, &error);
    std::free(error);
    if (!reply)
        return -1;
    std::free(reply);
    return extension->first_event;
}

void WatchDamage(xcb_connection_t* connection, xcb_window_t window)
{
    DamageCreateRequest request{0, 0, 0, xcb_generate_id(connection), window, DamageReportRawRectangles, {}};
    SendDamageRequest(connection, 1, true, &request, sizeof request);
    xcb_flush(connection);
}

// Ends the started program: SIGTERM to its process group, SIGKILL after 3 s, then reaps it.
void Terminate(pid_t pid)
{
    kill(-pid, SIGTERM);
    kill(pid, SIGTERM);
    double deadline = NowMs() + 3000;
    int status = 0;
    while (true) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            break;
        if (NowMs() > deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(5000);
    }
    kill(-pid, SIGKILL);  // Helpers it may have left in its group.
}

}  // namespace

int main(int argc, char* argv[])
{
    double settleMs = 1500;
    double timeoutMs = 30000;
    bool netns = false;
    int first = 1;
    for (; first < argc; ++first) {
        std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--netns") {
            netns = true;
        } else if (arg == "--settle-ms" && first + 1 < argc) {
            settleMs = std::atof(argv[++first]);
        } else if (arg == "--timeout-ms" && first + 1 < argc) {
            timeoutMs = std::atof(argv[++first]);
        } else {
            Usage();
        }
    }
    if (first >= argc)
        Usage();
    char** command = argv + first;

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot connect to the X server (DISPLAY=%s)", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        Fail("no such screen%s");
    const xcb_window_t root = screens.data->root;

    // Watch the root's children before anything is started; the checked request makes the
    // selection a round trip, so it is in force when fork happens.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        Fail("cannot select SubstructureNotify on the root window%s");
    }
    const xcb_atom_t netWmPid = InternAtom(connection, "_NET_WM_PID");
    const int xfd = xcb_get_file_descriptor(connection);
    fcntl(xfd, F_SETFD, fcntl(xfd, F_GETFD) | FD_CLOEXEC);

    const int damageEvent = InitDamage(connection);

    int pipeFds[2];
    int goFds[2];  // the child waits on it until the parent has attached the CPU counter
    if (pipe2(pipeFds, O_CLOEXEC) != 0 || pipe2(goFds, O_CLOEXEC) != 0)
        Fail("pipe2 failed: %s", std::strerror(errno));
    std::fflush(nullptr);

    pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed: %s", std::strerror(errno));
    if (pid == 0) {
        close(pipeFds[0]);
        close(goFds[1]);
        setpgid(0, 0);
        char go = 0;
        while (read(goFds[0], &go, 1) < 0 && errno == EINTR) {
        }
        if (netns && unshare(CLONE_NEWNET) != 0)
            ChildFail(pipeFds[1], "unshare");
        ChildMessage message{};
        message.kind = 'T';
        message.timestampMs = NowMs();
        WriteAll(pipeFds[1], &message, sizeof message);
        execvp(command[0], command);
        ChildFail(pipeFds[1], "exec");
    }
    setpgid(pid, pid);  // Also here, so the group exists whichever side runs first.
    close(pipeFds[1]);
    close(goFds[0]);
    const int taskClock = OpenTaskClock(pid);
    WriteAll(goFds[1], "g", 1);
    close(goFds[1]);

    ChildMessage message{};
    if (!ReadMessage(pipeFds[0], message) || message.kind != 'T') {
        waitpid(pid, nullptr, 0);
        if (message.kind == 'E')
            Fail("%s", (std::string(message.step) + " failed: " + std::strerror(message.error)).c_str());
        Fail("the child died before exec%s");
    }
    const double execMs = message.timestampMs;
    ChildMessage after{};
    if (ReadMessage(pipeFds[0], after) && after.kind == 'E') {
        waitpid(pid, nullptr, 0);
        Fail("%s", (std::string(after.step) + " " + command[0] + " failed: " + std::strerror(after.error)).c_str());
    }
    close(pipeFds[0]);  // End of file: exec succeeded.

    int skippedOverride = 0;
    int skippedForeign = 0;
    double mappedMs = -1;
    double cpuMapMs = -1;
    xcb_window_t mappedWindow = XCB_NONE;
    std::map<xcb_window_t, double> lastDrawnMs;  // every top-level window made since the start
    bool hadPid = false;
    const double deadline = execMs + timeoutMs;
    while (mappedMs < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const double receivedMs = NowMs();
            const int type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY && damageEvent >= 0) {
                auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent == root && !create->override_redirect) {
                    lastDrawnMs[create->window] = -1;
                    WatchDamage(connection, create->window);
                }
            } else if (damageEvent >= 0 && type == damageEvent) {
                // DamageNotify: level, sequence, then the drawable.
                xcb_window_t drawable = 0;
                std::memcpy(&drawable, reinterpret_cast<const char*>(event) + 4, sizeof drawable);
                if (lastDrawnMs.count(drawable))
                    lastDrawnMs[drawable] = receivedMs;
            }
            if (type == XCB_MAP_NOTIFY && mappedMs < 0) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->override_redirect) {
                    ++skippedOverride;
                } else {
                    long windowPid = WindowPid(connection, map->window, netWmPid);
                    if (windowPid >= 0 && windowPid != pid) {
                        ++skippedForeign;
                    } else {
                        mappedMs = receivedMs;
                        cpuMapMs = taskClock >= 0 ? TaskClockMs(taskClock) : TicksCpuMs(pid);
                        mappedWindow = map->window;
                        hadPid = windowPid >= 0;
                    }
                }
            }
            std::free(event);
        }
        if (mappedMs >= 0)
            break;
        if (xcb_connection_has_error(connection)) {
            Terminate(pid);
            Fail("lost the connection to the X server%s");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            Fail("%s", (std::string(command[0]) + " exited (status " + std::to_string(status) +
                        ") before it mapped a window").c_str());
        }
        const double left = deadline - NowMs();
        if (left <= 0) {
            Terminate(pid);
            Fail("%s", (std::string(command[0]) + " mapped no top-level window in time").c_str());
        }
        pollfd p{xfd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left < 50 ? left + 1 : 50));
    }

    // Let it settle, noting every drawing into the mapped window, then sample its memory and
    // CPU time.
    for (double left = mappedMs + settleMs - NowMs(); left > 0; left = mappedMs + settleMs - NowMs()) {
        pollfd p{xfd, POLLIN, 0};
        poll(&p, 1, static_cast<int>(left) + 1);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            if (damageEvent >= 0 && (event->response_type & 0x7f) == damageEvent) {
                xcb_window_t drawable = 0;
                std::memcpy(&drawable, reinterpret_cast<const char*>(event) + 4, sizeof drawable);
                if (drawable == mappedWindow && NowMs() <= mappedMs + settleMs)
                    lastDrawnMs[drawable] = NowMs();
            }
            std::free(event);
        }
    }
    const auto drawn = lastDrawnMs.find(mappedWindow);
    const double paintedMs = drawn != lastDrawnMs.end() && drawn->second >= 0 ? drawn->second - execMs : -1;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
        Fail("%s", (std::string(command[0]) + " exited during the settle time").c_str());
    const std::string procStatus = ReadFile("/proc/" + std::to_string(pid) + "/status");
    const double cpuMs = taskClock >= 0 ? TaskClockMs(taskClock) : TicksCpuMs(pid);
    Terminate(pid);
    xcb_disconnect(connection);

    std::printf("startup_ms=%.3f painted_ms=%.3f cpu_map_ms=%.3f rss_kib=%ld rss_anon_kib=%ld rss_file_kib=%ld rss_shmem_kib=%ld hwm_kib=%ld "
                "cpu_ms=%.3f cpu_clock=%s pid=%d window=0x%" PRIx32 " wm_pid=%s skipped_override=%d skipped_foreign=%d netns=%s\n",
                mappedMs - execMs, paintedMs, cpuMapMs, StatusKib(procStatus, "VmRSS"), StatusKib(procStatus, "RssAnon"),
                StatusKib(procStatus, "RssFile"), StatusKib(procStatus, "RssShmem"), StatusKib(procStatus, "VmHWM"),
                cpuMs, taskClock >= 0 ? "task" : "ticks", static_cast<int>(pid), static_cast<uint32_t>(mappedWindow), hadPid ? "yes" : "absent",
                skippedOverride, skippedForeign, netns ? "yes" : "no");
    return 0;
}
