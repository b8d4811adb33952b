#include "base/memory_limit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace vl {
namespace {

// v1 says "no limit" with the largest multiple of the page size that fits in an i64.
constexpr std::uint64_t NO_LIMIT_FROM = std::uint64_t{1} << 62;

// A file that cannot be read holds no limit.
std::optional<std::string> read_text(const Path& file) try {
  const Bytes bytes = read_file(file);
  return std::string(bytes.begin(), bytes.end());
} catch (const Error&) {
  return std::nullopt;
}

// Digits and one line feed; "max" and anything else are no limit.
std::optional<std::uint64_t> parse_limit(std::string_view text) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const auto value = parse_number<std::uint64_t>(text);
  return value && *value < NO_LIMIT_FROM ? value : std::nullopt;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines = split(text, '\n');
  std::erase_if(lines, [](std::string_view line) { return line.empty(); });
  return lines;
}

bool lists(std::string_view comma_separated, std::string_view word) {
  const std::vector<std::string_view> words = split(comma_separated, ',');
  return std::ranges::find(words, word) != words.end();
}

// Mount information writes a space, a tab, a line feed and a backslash as \040, \011, \012 and \134.
std::string unescape(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto octal = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '7'; };
    if (text[i] == '\\' && i + 3 < text.size() && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      plain += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// This process's group in one hierarchy of control groups, and the file that holds a group's limit there.
struct Hierarchy {
  std::string group;  // "/a/b", from /proc/self/cgroup
  std::string_view file;
};

struct Mount {
  std::string root, point;  // the group seen at `point`, and the mount point
  std::string type, options;
};

std::vector<Mount> cgroup_mounts(std::string_view mountinfo) {
  std::vector<Mount> mounts;
  for (const std::string_view line : lines_of(mountinfo)) {
    // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
    const std::vector<std::string_view> fields = split(line, ' ');
    const auto dash = std::ranges::find(fields, std::string_view("-"));
    if (dash - fields.begin() < 6 || fields.end() - dash < 4) continue;
    Mount mount{unescape(fields[3]), unescape(fields[4]), std::string(dash[1]), std::string(dash[3])};
    if (mount.type == "cgroup" || mount.type == "cgroup2") mounts.push_back(std::move(mount));
  }
  return mounts;
}

// The folder of `group` under `mount`, when the mount shows it.
std::optional<Path> folder_of(const std::string& group, const Mount& mount) {
  std::string_view inside = group;
  if (mount.root != "/") {
    if (!inside.starts_with(mount.root)) return std::nullopt;
    inside.remove_prefix(mount.root.size());
    if (!inside.empty() && !inside.starts_with('/')) return std::nullopt;
  }
  const Path relative = Path(inside).relative_path();
  if (std::find(relative.begin(), relative.end(), Path("..")) != relative.end()) return std::nullopt;
  return relative;
}

// The smallest limit from the group's folder up to the mount point.
std::optional<std::uint64_t> limit_in(const Path& root, const Mount& mount, Path relative,
                                      std::string_view file) {
  const Path point = root / Path(mount.point).relative_path();
  std::optional<std::uint64_t> least;
  for (;;) {
    const auto text = read_text(point / relative / file);
    if (const auto limit = text ? parse_limit(*text) : std::nullopt) {
      least = std::min(least.value_or(*limit), *limit);
    }
    if (relative.empty()) return least;
    relative = relative.parent_path();
  }
}

}  // namespace

std::optional<std::uint64_t> cgroup_memory_limit(const Path& root) {
  const auto own = read_text(root / "proc/self/cgroup");
  const auto mountinfo = read_text(root / "proc/self/mountinfo");
  if (!own || !mountinfo) return std::nullopt;

  std::optional<Hierarchy> unified, memory;
  for (const std::string_view line : lines_of(*own)) {
    // ID:CONTROLLERS:GROUP; v2 has the ID 0 and no controllers.
    const std::size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == line.npos || second == line.npos) continue;
    const std::string_view id = line.substr(0, first),
                           controllers = line.substr(first + 1, second - first - 1);
    const std::string group(line.substr(second + 1));
    if (!group.starts_with('/')) continue;
    if (id == "0" && controllers.empty()) unified = Hierarchy{group, "memory.max"};
    if (lists(controllers, "memory")) memory = Hierarchy{group, "memory.limit_in_bytes"};
  }

  std::optional<std::uint64_t> least;
  // The first mount of the hierarchy that shows the group.
  const auto take = [&](const std::optional<Hierarchy>& hierarchy, bool v2) {
    if (!hierarchy) return;
    for (const Mount& mount : cgroup_mounts(*mountinfo)) {
      if (v2 != (mount.type == "cgroup2") || (!v2 && !lists(mount.options, "memory"))) continue;
      const auto relative = folder_of(hierarchy->group, mount);
      if (!relative) continue;
      if (const auto limit = limit_in(root, mount, *relative, hierarchy->file)) {
        least = std::min(least.value_or(*limit), *limit);
      }
      return;
    }
  };
  take(unified, true);
  take(memory, false);
  return least;
}

}  // namespace vl
