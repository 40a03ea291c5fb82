#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// How a child ended: an exit status, or the signal that killed it.
struct ChildExit {
    int status = -1; // -1 unless it exited normally
    int signal = 0;
};

// A program run in a folder with extra environment entries, its standard output
// and error read through pipes. It is killed when this object goes, and also
// when the test process dies, so no server or game outlives a failed test.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& env,
                 const std::string& folder = ".");
    // Runs `body` in a forked copy of this process instead of a program; its
    // result is the child's exit status.
    explicit ChildProcess(const std::function<int()>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // What the child has written so far.
    const std::string& out();
    const std::string& err();

    // Waits until the child has ended, and reads the rest of its output.
    std::optional<ChildExit> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    // Asks the child to end with SIGTERM, and kills it if it has not within `grace`.
    void stop(std::chrono::milliseconds grace);
    void kill();

private:
    void start(const std::string& name, const std::function<void()>& inChild);
    void readPipes();
    void reap(int waitStatus);

    pid_t pid_ = -1;
    int outPipe_ = -1;
    int errPipe_ = -1;
    std::string out_;
    std::string err_;
    std::optional<ChildExit> exit_;
};

// Runs a short command to its end; returns its exit, or no exit after `timeout`.
std::optional<ChildExit> runToEnd(const std::vector<std::string>& command,
                                  const std::vector<std::string>& env,
                                  std::chrono::milliseconds timeout, std::string* err = nullptr);
