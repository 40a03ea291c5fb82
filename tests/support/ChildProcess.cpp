/*
 * Forks a child whose output goes into two pipes, and follows it until its exit has been
 * collected. Both constructors go through start, which differs for them just in what the child
 * runs. The parent polls: each wait round drains the pipes into strings and asks whether the child
 * has ended. Once the exit is stored, the process id is neither waited for nor signalled again.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
constexpr auto POLL_INTERVAL = 5ms;

// Without an equals sign, find gives npos and the whole entry counts as the name.
std::string nameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// The test's own environment with `overrides` put in place of entries of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string name = nameOf(*entry);
        bool overridden = false;
        // Whole names are compared: an override "HOME=/x" drops "HOME=/root" but keeps
        // "HOMEPAGE=y".
        for (const auto& override : overrides)
            overridden = overridden || nameOf(override) == name;
        if (!overridden)
            entries.emplace_back(*entry);
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers borrow the strings' own storage, so the vector must outlive them and stay
// unchanged. The closing null is how exec finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void appendAvailable(int fd, std::string& text) {
    char buffer[4096];
    ssize_t got = 0;
    // Ends at end of file, or with an error once a non-blocking pipe is empty. On a blocking
    // descriptor it would wait for the writer.
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
}

void closeBoth(const int (&ends)[2]) {
    close(ends[0]);
    close(ends[1]);
}

// Runs first in the forked child: dies with the test, writes into the pipes.
void becomeChild(pid_t parent, int out, int err) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers just a parent that dies after prctl. If the test died between fork
    // and that call, the child already has another parent and leaves by itself.
    if (getppid() != parent)
        _exit(126);
    // The copies made by dup2 lack the close-on-exec flag, so they survive exec while the original
    // pipe ends close.
    if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
        _exit(126);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& env, const std::string& folder) {
    // Copied and laid out before the fork, because allocating memory in the child could hang on a
    // lock another thread held.
    std::vector<std::string> args = command;
    std::vector<std::string> environment = environmentWith(env);
    auto argv = pointersTo(args);
    auto envp = pointersTo(environment);
    // Only async-signal-safe calls until exec.
    start(command.front(), [&] {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        // Returns only on failure, so the next line is reached just when the program could not be
        // started.
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    });
}

ChildProcess::ChildProcess(const std::function<int()>& body) {
    std::fflush(nullptr); // else the child writes the test's buffered output again
    // Unlike _exit, exit flushes the child's streams and runs its exit handlers, so what the body
    // printed reaches the pipes.
    start("a forked child", [&] { std::exit(body()); });
}

void ChildProcess::start(const std::string& name, const std::function<void()>& inChild) {
    int out[2];
    int err[2];
    // Close-on-exec keeps these ends out of programs started by other children, which could
    // otherwise hold a pipe open.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes for " + name);
    if (pipe2(err, O_CLOEXEC) != 0) {
        closeBoth(out);
        throw std::runtime_error("cannot make pipes for " + name);
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        becomeChild(parent, out[1], err[1]);
        inChild();
        _exit(127);
    }
    // A constructor that throws runs no destructor: the pipes go here.
    if (pid_ < 0) {
        closeBoth(out);
        closeBoth(err);
        throw std::runtime_error("cannot start " + name);
    }
    // The parent gives up its write ends, or it would never see end of file.
    close(out[1]);
    close(err[1]);
    outPipe_ = out[0];
    errPipe_ = err[0];
    // Reads must return at once when nothing is there, since out() and err() may be called while
    // the child runs.
    fcntl(outPipe_, F_SETFL, O_NONBLOCK);
    fcntl(errPipe_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    // Killing also collects the exit, so no zombie is left behind.
    kill();
    close(outPipe_);
    close(errPipe_);
}

const std::string& ChildProcess::out() {
    readPipes();
    return out_;
}

const std::string& ChildProcess::err() {
    readPipes();
    return err_;
}

void ChildProcess::readPipes() {
    appendAvailable(outPipe_, out_);
    appendAvailable(errPipe_, err_);
}

void ChildProcess::reap(int waitStatus) {
    ChildExit ended;
    if (WIFEXITED(waitStatus))
        ended.status = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus))
        ended.signal = WTERMSIG(waitStatus);
    exit_ = ended;
}

bool ChildProcess::running() {
    if (exit_)
        return false;
    int waitStatus = 0;
    // With WNOHANG the result is 0 while the child still runs, and its id once it has ended.
    if (waitpid(pid_, &waitStatus, WNOHANG) == pid_)
        reap(waitStatus);
    return !exit_;
}

std::optional<ChildExit> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
        // Draining while waiting matters: a child that fills a pipe blocks in its write and would
        // never end.
        readPipes();
        std::this_thread::sleep_for(POLL_INTERVAL);
    }
    // Picks up what was written between the last round and the exit. After a timeout the returned
    // exit is empty and the child is still running.
    readPipes();
    return exit_;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
    if (running())
        ::kill(pid_, SIGTERM);
    waitForExit(grace);
    // Does nothing if the child ended within the grace period.
    kill();
}

void ChildProcess::kill() {
    if (!running())
        return;
    ::kill(pid_, SIGKILL);
    int waitStatus = 0;
    // A signal arriving in the test interrupts the wait, which is then taken up again.
    while (waitpid(pid_, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    reap(waitStatus);
}

std::optional<ChildExit> runToEnd(const std::vector<std::string>& command,
                                  const std::vector<std::string>& env,
                                  std::chrono::milliseconds timeout, std::string* err) {
    ChildProcess child(command, env);
    const auto ended = child.waitForExit(timeout);
    if (err)
        *err = child.err();
    // After a timeout this is empty, and the child is killed as the local object goes.
    return ended;
}
