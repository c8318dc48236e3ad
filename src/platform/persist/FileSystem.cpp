/*
 * Replaces a file by writing a temporary one in the same folder and renaming it over the target,
 * and clears out temporary files left by interrupted replacements. All disk work goes through the
 * FileSystem passed in, and the first failed step ends a replacement. Errno values are reduced to
 * the few causes callers tell apart.
 */
#include "platform/persist/FileSystem.h"

#include <algorithm>
#include <cerrno>

namespace drovan {

IoCause ioCauseOfErrno(int err) {
  switch (err) {
    case 0:
      return IoCause::other;
    case ENOSPC:
    case EDQUOT:
      return IoCause::diskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return IoCause::noAccess;
    default:
      return IoCause::other;
  }
}

bool isTempFileOf(std::string_view name, std::string_view targetName) {
  if (targetName.empty()) return false;
  // For target "a.sav" only names of 5 + 5 + 6 = 16 characters pass; the last six may be anything.
  if (name.size() != targetName.size() + kTempFileInfix.size() + kTempFileSuffixLength)
    return false;
  return name.starts_with(targetName) && name.substr(targetName.size()).starts_with(kTempFileInfix);
}

int removeStaleTempFiles(FileSystem& fs, const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string targetName = target.filename().string();
  std::vector<std::string> names;
  if (!fs.listFolder(folder, names)) return 0;
  int removed = 0;
  for (const std::string& name : names) {
    // Matches by name alone, so this must not run while the same target is being replaced.
    if (isTempFileOf(name, targetName) && fs.remove(folder / name)) ++removed;
  }
  return removed;
}

IoResult atomicReplace(FileSystem& fs, const std::filesystem::path& target, std::string_view bytes,
                       std::size_t chunkBytes) {
  const std::string name = target.string();
  if (!target.has_filename())
    return IoResult::failure("cannot replace '" + name + "': no file name");
  if (chunkBytes == 0) chunkBytes = kAtomicWriteChunkBytes;

  TempFile temp;
  if (IoResult r = fs.createTemp(target, temp); !r) {
    return r.withContext("cannot replace '" + name + "': ");
  }
  // The old file is untouched until the rename, so dropping the temporary file is all it takes
  // to leave things as they were.
  auto abandon = [&](const IoResult& cause) {
    if (temp.handle >= 0) (void)fs.close(temp);
    (void)fs.remove(temp.path);
    return cause.withContext("cannot replace '" + name + "': ");
  };

  // Empty bytes skip the loop, and the target becomes an empty file.
  for (std::size_t offset = 0; offset < bytes.size();) {
    const std::size_t n = std::min(chunkBytes, bytes.size() - offset);
    if (IoResult r = fs.write(temp, bytes.substr(offset, n)); !r) return abandon(r);
    offset += n;
  }
  // Flushed before the rename, or a power cut could leave the target's name on incomplete data.
  if (IoResult r = fs.syncFile(temp); !r) return abandon(r);
  if (IoResult r = fs.close(temp); !r) return abandon(r);
  if (IoResult r = fs.rename(temp.path, target); !r) return abandon(r);

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  // No abandon here: the rename has already consumed the temporary file.
  if (IoResult r = fs.syncDirectory(folder); !r) {
    return r.withContext("replaced '" + name + "' but could not flush its folder: ");
  }
  return IoResult::success();
}

}  // namespace drovan
