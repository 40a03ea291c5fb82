#include "platform/GameFolder.h"

#include "platform/windows/WideTextWindows.h"

#include <windows.h>

namespace {

constexpr const wchar_t* ASSET_FOLDER = L"img";

// The program's own path, however long.
std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return path.substr(0, length);
        path.resize(path.size() * 2);
    }
}

// The separator is kept, so that a game at a drive's root names the root rather
// than that drive's current folder.
std::wstring programFolder() {
    const std::wstring program = programPath();
    const std::size_t separator = program.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : program.substr(0, separator + 1);
}

} // namespace

std::string ownFolder() {
    return utf8Of(programFolder());
}

// Anything named img counts as the working folder's own, so that a broken one
// is reported rather than passed over. Where the exe's folder cannot be
// entered, the first picture's failure names the path that was not found.
void enterGameFolder() {
    if (GetFileAttributesW(ASSET_FOLDER) != INVALID_FILE_ATTRIBUTES)
        return;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        return;
    const std::wstring own = programFolder();
    if (!own.empty())
        SetCurrentDirectoryW(own.c_str());
}
