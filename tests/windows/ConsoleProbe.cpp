// What a player reads in the console the game was started from: starts a
// program in a console of its own, as cmd starts one, waits for it to end, and
// writes the console's text, as the console shows it, to a file in UTF-8.
//   usage: console_probe OUTPUT PROGRAM
// Its status is the program's.
#include "platform/windows/WideTextWindows.h"

#include <windows.h>

#include <fstream>
#include <string>

namespace {

constexpr DWORD PROGRAM_TIMEOUT_MS = 120000;

// Each row up to the cursor, without the blanks that fill it out.
std::string shownText() {
    const HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (screen == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfo(screen, &info))
        return {};
    std::string text;
    std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, row.data(), info.dwSize.X, COORD{0, y}, &read);
        std::wstring shown = row.substr(0, read);
        shown.erase(shown.find_last_not_of(L' ') + 1);
        text += utf8Of(shown) + "\n";
    }
    CloseHandle(screen);
    return text;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    FreeConsole();
    if (!AllocConsole())
        return 3;
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    // No standard handles of its own, as a GUI program started from cmd has
    // none: it finds its way to the console by itself.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 4;
    DWORD status = 5;
    if (WaitForSingleObject(process.hProcess, PROGRAM_TIMEOUT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ofstream(argv[1], std::ios::binary) << shownText();
    return static_cast<int>(status);
}
