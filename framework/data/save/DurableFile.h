#pragma once
// DurableFile: whole-file reads and crash-safe replacement of files by the data layer
// (save files, the image cache).
//
// A replacement writes a fresh temporary file "<path>.XXXXXX" beside the target, flushes
// it to disk, renames it over the target and flushes the folder, so a crash at any point
// leaves the old contents or the new ones, never a partial file. A crash can leave the
// temporary file behind; SweepTemporaryFiles removes such leftovers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kiv::durable_file {

/// The whole file at `path`, read in one pass. Throws std::system_error when it cannot be
/// opened or read.
[[nodiscard]] std::vector<std::uint8_t> ReadAll(const std::string& path);

/// Replaces the file at `path` (creating its folder) with `bytes` as described above.
/// On failure the temporary file is removed, `path` is unchanged and std::system_error
/// (or std::filesystem::filesystem_error) passes to the caller.
void Replace(const std::string& path, std::span<const std::uint8_t> bytes);

/// True when `fileName` has the form of a temporary file of Replace for a target whose
/// name ends in `targetSuffix` (".bytes" gives "<name>.bytes.XXXXXX").
[[nodiscard]] bool IsTemporaryName(const std::string& fileName, const std::string& targetSuffix);

/// Removes every temporary file of Replace in `folder` whose target name ends in
/// `targetSuffix`; returns how many were removed. A missing folder has none; files that
/// cannot be removed are left.
std::size_t SweepTemporaryFiles(const std::string& folder, const std::string& targetSuffix);

}  // namespace kiv::durable_file
