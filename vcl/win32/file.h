// A file opened as the original platform opens a file it only reads: for reading, shared with
// other readers and denying writers, so that a file another program holds open for writing
// cannot be opened. After a failure, LastSystemError() is the system's reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The file's handle, or kNoFile.
std::intptr_t OpenDenyingWriters(const std::u16string& path);
inline constexpr std::intptr_t kNoFile = -1;

std::optional<std::int64_t> FileSizeOf(std::intptr_t file);
// Reads up to count bytes from offset at on into buffer: how many came, none on a failure or at
// the file's end.
std::uint32_t ReadAt(std::intptr_t file, std::int64_t at, char* buffer, std::uint32_t count);
void CloseFile(std::intptr_t file);

// The system's code for why the last call failed.
int LastSystemError();
