#include "platform/Output.h"

#include "platform/windows/WideTextWindows.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

constexpr int OUTPUT_DESCRIPTOR = 1;
constexpr int ERROR_DESCRIPTOR = 2;
constexpr const wchar_t* TITLE = L"Quellbrand";

HANDLE handleOf(int descriptor) {
    const intptr_t handle = _get_osfhandle(descriptor);
    // The C runtime gives -2 for a stream that was never connected.
    return handle == -1 || handle == -2 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle && GetConsoleMode(handle, &mode);
}

// A console shows UTF-16 text: the C runtime's own conversion would turn UTF-8
// into mojibake there.
bool writeToConsole(HANDLE console, const char* line) {
    const std::wstring text = wideOf(line) + L"\r\n";
    DWORD written = 0;
    return WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Through the descriptor, not its handle, so that SilencedStream silences it too.
bool writeBytes(int descriptor, const char* line) {
    const std::string bytes = std::string(line) + "\n";
    return _write(descriptor, bytes.data(), static_cast<unsigned>(bytes.size())) ==
           static_cast<int>(bytes.size());
}

bool writeLine(int descriptor, const char* line) {
    const HANDLE handle = handleOf(descriptor);
    if (!handle)
        return false;
    return isConsole(handle) ? writeToConsole(handle, line) : writeBytes(descriptor, line);
}

// Wine attaches a GUI program to the console it was started from by itself;
// AttachConsole then says so with ERROR_ACCESS_DENIED.
bool inParentConsole() {
    return AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
}

// A GUI program started from a console gets no handles to it; it writes into the
// one it was started from, where nothing else was given.
void connectToParentConsole() {
    if ((handleOf(OUTPUT_DESCRIPTOR) && handleOf(ERROR_DESCRIPTOR)) || !inParentConsole())
        return;
    for (const int descriptor : {OUTPUT_DESCRIPTOR, ERROR_DESCRIPTOR}) {
        if (handleOf(descriptor))
            continue;
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (console == INVALID_HANDLE_VALUE)
            return;
        const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
        if (opened < 0) {
            CloseHandle(console);
            return;
        }
        _dup2(opened, descriptor);
        _close(opened);
    }
}

} // namespace

void prepareOutput() {
    connectToParentConsole();
    // Plain UTF-8 with "\n", as on Linux, to a file or a pipe.
    _setmode(OUTPUT_DESCRIPTOR, _O_BINARY);
    _setmode(ERROR_DESCRIPTOR, _O_BINARY);
}

void sayLine(const char* line) {
    writeLine(OUTPUT_DESCRIPTOR, line);
}

// Double-clicked, the game has nowhere to write: the player sees the message in
// a box instead.
void reportFailure(const char* message) {
    if (!writeLine(ERROR_DESCRIPTOR, message))
        MessageBoxW(nullptr, wideOf(message).c_str(), TITLE, MB_OK | MB_ICONERROR);
}
