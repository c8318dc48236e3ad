#pragma once

#include "platform/persist/FileSystem.h"

namespace drovan {

// FileSystem on the POSIX calls of the machine. Holds no state; files it creates are readable
// and writable by their owner only, because they hold the player's data.
class RealFileSystem final : public FileSystem {
 public:
  IoResult readFileAtMost(const std::filesystem::path& path, std::string& out,
                          std::size_t maxBytes) override;
  IoResult listFolder(const std::filesystem::path& path, std::vector<std::string>& out) override;
  bool exists(const std::filesystem::path& path) override;
  IoResult createDirectories(const std::filesystem::path& path) override;
  IoResult remove(const std::filesystem::path& path) override;
  IoResult appendFile(const std::filesystem::path& path, std::string_view bytes) override;
  IoResult createTemp(const std::filesystem::path& target, TempFile& out) override;
  IoResult write(TempFile& file, std::string_view bytes) override;
  IoResult syncFile(TempFile& file) override;
  IoResult close(TempFile& file) override;
  IoResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  IoResult syncDirectory(const std::filesystem::path& folder) override;
};

}  // namespace drovan
