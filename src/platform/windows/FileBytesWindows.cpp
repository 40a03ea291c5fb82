#include "platform/FileBytes.h"

#include "platform/windows/WideTextWindows.h"

#include <algorithm>
#include <memory>
#include <windows.h>

namespace {

constexpr std::size_t LEAST_READ = 4096;

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

std::string failed(std::string* failure, const std::string& reason) {
    if (failure)
        *failure = reason;
    return {};
}

// The same words as the C library's on Linux, so a failure reads the same.
std::string reasonOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return "Permission denied";
    default:
        return "Windows error " + std::to_string(error);
    }
}

FileHandle opened(const std::wstring& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

} // namespace

// Wide-character calls, so that a folder named in any language is found: the
// ANSI ones know only the system's code page. Reads to the end rather than to
// the size the file had when opened: a file that grows meanwhile is read whole.
std::string contentsOf(const std::string& path, std::string* failure) {
    if (failure)
        failure->clear();
    const std::wstring widePath = wideOf(path);
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return failed(failure, "Is a directory");
    const FileHandle file = opened(widePath);
    if (!file)
        return failed(failure, reasonOf(GetLastError()));
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return failed(failure, "not a regular file");
    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size())
            bytes.resize(bytes.size() + std::max(bytes.size(), LEAST_READ));
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, MAXDWORD));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + got, wanted, &read, nullptr))
            return failed(failure, reasonOf(GetLastError()));
        if (read == 0)
            break;
        got += read;
    }
    bytes.resize(got);
    return bytes;
}
