// The X11 tests run the real window under a real X server: this file starts a private Xvfb before
// main() creates the application, and points the program at it (xcb, not the offscreen platform
// that the test command sets). The screen is 1280x720 at a scale factor of 2: a 640x360 logical
// screen, the smallest the scoring window must fit.
#include "XvfbSession.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class XvfbSession
{
public:
    XvfbSession()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            fail("pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            fail("fork");
            return;
        }
        if (pid == 0) {
            // The server goes with the test, even when the test is killed.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, STDOUT_FILENO);
                dup2(devnull, STDERR_FILENO);
            }
            const std::string fd = std::to_string(fds[1]);
            // -displayfd: the server picks a free display number and writes it once it is ready.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
                "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_pid = pid;
        std::string number;
        pollfd p { fds[0], POLLIN, 0 };
        for (int waited = 0; waited < 30000;) {
            const int r = poll(&p, 1, 500);
            if (r < 0 && errno == EINTR)
                continue;
            if (r == 0) {
                waited += 500;
                continue;
            }
            char c;
            if (r < 0 || read(fds[0], &c, 1) != 1)
                break;
            if (c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            fail("Xvfb gave no display number (is the xvfb package installed?)");
            return;
        }
        const std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", "2", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("XAUTHORITY");
        testing::x11::setDisplay(display);
    }

    ~XvfbSession()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    void fail(const char* what)
    {
        testing::x11::setError(what);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    pid_t m_pid = -1;
};

std::string& displayName()
{
    static std::string d;
    return d;
}

std::string& errorText()
{
    static std::string e;
    return e;
}

const XvfbSession session;

} // namespace

namespace testing::x11 {

void setDisplay(const std::string& d) { displayName() = d; }
void setError(const std::string& e) { errorText() = e; }
std::string display() { return displayName(); }
std::string error() { return errorText(); }

} // namespace testing::x11
