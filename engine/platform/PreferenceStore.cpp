// PreferenceStore: JSON file, atomic writes, careful reading, corrupt files moved aside.
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keeps a flat map of int, float and string values in memory and mirrors it to one JSON file. Open
// settles whether saving is possible, then loads the file through RegularFile::Read and FromText,
// or moves it aside. Setters touch only the map and raise dirty_, which OnEndOfFrame, Flush or the
// destructor turns into one write through ToText and WriteFileAtomically. path_ and writable_,
// both set by Open, gate that write, so changes made before Open stay in memory.
constexpr const char* kFileName = PreferenceStore::kFileName;
// A temporary older than this is left from an interrupted write, whoever made it.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(1);

std::string TemporaryPrefix(const std::string& fileName) {
    return "." + fileName + ".tmp-";
}

// Removes `.prefs.json.tmp-<pid>` files that no running write can still own: ours (we have not
// written yet), those of a process that is gone, and any older than a minute.
void RemoveStaleTemporaries(const fs::path& dir) {
    const std::string prefix = TemporaryPrefix(kFileName);
    std::error_code ec;
    // If the folder cannot be listed, the iterator equals the end iterator and nothing is removed.
    fs::directory_iterator it(dir, ec), endIt;
    for (; !ec && it != endIt; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, so the largest value, 999999999, fits a 32-bit pid_t. A name with
        // any other suffix is not one of ours and is left alone.
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code sec;
        // Looks at the entry itself, not at what a link points to; the remove below likewise
        // deletes only the link.
        const fs::file_status st = it->symlink_status(sec);
        if (sec || !(fs::is_regular_file(st) || fs::is_symlink(st))) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // The order matters: a pid of 0 must not reach kill, where it means the whole process
        // group. Signal 0 sends nothing and only tests for existence. Only ESRCH proves the
        // process gone; EPERM means it runs under another user.
        bool stale = pid == ::getpid() || pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH);
        struct stat info {};
        // A live process may merely have inherited the number of the one that made the file, so
        // the age decides as well.
        if (!stale && ::lstat(it->path().c_str(), &info) == 0) {
            const auto modified = std::chrono::system_clock::from_time_t(info.st_mtime);
            stale = std::chrono::system_clock::now() - modified > kStaleTemporaryAge;
        }
        if (stale) fs::remove(it->path(), sec);
    }
}

// rename() that fails with EEXIST instead of replacing `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(__EMSCRIPTEN__)
    // The browser's file system has no such rename: EINVAL sends the caller to look first.
    (void)from;
    (void)to;
    errno = EINVAL;
    return -1;
#else
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

// Renames `path` to `path`.corrupt-<seconds>, adding -2, -3, ... when that name is taken, and
// never replacing an existing file.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = path + ".corrupt-" + std::to_string(stamp);
    for (int n = 1; n <= 1000; ++n) {
        // Tries base, then base-2 up to base-1000. On failure `aside` keeps the last name tried,
        // which Open puts in its log line.
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(path, aside) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without a no-replace rename: look first, then rename.
            struct stat info {};
            // lstat also finds a dangling link, so such a name counts as taken too.
            if (::lstat(aside.c_str(), &info) == 0) continue;
            if (::rename(path.c_str(), aside.c_str()) == 0) return true;
        }
        error = std::strerror(errno);
        return false;
    }
    error = "no free name";
    return false;
}

}  // namespace

PreferenceStore::PreferenceStore(World& world) : WorldModule(world) {}

PreferenceStore::~PreferenceStore() {
    // Catches changes made after the last end of frame. A failure here has no later frame to retry
    // in.
    if (dirty_) Flush();
}

PreferenceStore& PreferenceStore::Current() {
    return World::Current()->GetModule<PreferenceStore>();
}

// Reopening starts from nothing: unsaved changes of the earlier folder are dropped, so call Flush
// first to keep them. The state is reset before the first return, so each early exit leaves an
// empty store with saving off.
bool PreferenceStore::Open(const std::string& directory, const std::string& readOnlyBecause) {
    values_.clear();
    numberText_.clear();
    dirty_ = false;
    failing_ = false;
    writable_ = false;
    path_.clear();
    // path_ stays empty, so SavingEnabled() is false although the result is true: running in
    // memory was asked for and is no failure.
    if (directory.empty()) return true;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec)) {
        Log::Error("preferences: the data directory " + directory +
                   " cannot be used; saving is off for this run");
        return false;
    }
    path_ = (fs::path(directory) / kFileName).string();
    if (!readOnlyBecause.empty()) {
        Log::Warning("preferences: " + readOnlyBecause + "; saved data in " + directory +
                     " is read, but saving is off for this run");
    } else {
        // Creating and renaming entries needs both write and search permission on the folder.
        // AT_EACCESS tests the effective user, the one the later writes are checked against.
        writable_ = ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
        if (writable_)
            RemoveStaleTemporaries(directory);
        else
            Log::Warning("preferences: the data directory " + directory +
                         " cannot be written; saved data is read, but saving is off for this run");
    }

    std::string text, why;
    // A missing file is the normal first run and a good one ends here too; both report whether
    // saving is on. Unreadable files and text that FromText refuses go on to the code below.
    switch (RegularFile::Read(path_, kMaxFileBytes, text, why)) {
        case RegularFile::ReadResult::Missing:
            return writable_;
        case RegularFile::ReadResult::Read:
            if (FromText(text)) return writable_;
            why = "it is not a preference store";
            break;
        case RegularFile::ReadResult::Unreadable:
            break;
    }
    values_.clear();
    numberText_.clear();
    if (!writable_) {
        Log::Warning("preferences: " + path_ + " could not be read (" + why +
                     "); it is left as it is and the run starts with empty preferences");
        return false;
    }
    std::string aside, error;
    if (MoveAside(path_, aside, error)) {
        Log::Warning("preferences: " + path_ + " could not be read (" + why + "); moved aside to " + aside +
                     ", starting with empty preferences");
        // The bad file is out of the way, so saving stays on and the next write creates a fresh
        // one.
        return true;
    }
    Log::Error("preferences: " + path_ + " could not be read (" + why + ") and renaming it to " + aside +
               " failed (" + error +
               "); it is left as it is, the run starts with empty preferences and saving is off");
    // With saving left on, the next flush would rename a new file over the data that could not be
    // moved.
    writable_ = false;
    return false;
}

// Counts open brackets in one pass without recursion, so deep nesting costs no stack. With
// maxDepth 1, {"a":1} passes, while {"a":[1]} reaches depth 2 at the '[' and is refused. Whether
// the text is valid JSON is left to the parser.
bool JsonNestingAtMost(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and brackets after
            // it are still ignored.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// All or nothing: values are gathered in local maps and swapped in at the end, so a refused text
// leaves the store as it was. dirty_ is not touched, so loading alone causes no write.
bool PreferenceStore::FromText(const std::string& text) {
    // The store is one flat object: anything nested is not a store, however deep.
    if (!JsonNestingAtMost(text, 1)) return false;
    // The false turns exceptions off; a syntax error gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::map<std::string, Value> read;
    std::map<std::string, std::string> numberText;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        // Must come before is_number_integer, which is true for unsigned numbers as well.
        // 3000000000 is above 2147483647, so it refuses the whole file instead of wrapping to a
        // negative int.
        if (v.is_number_unsigned()) {
            if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX)) return false;
            read[it.key()] = static_cast<int>(v.get<unsigned long long>());
        } else if (v.is_number_integer()) {
            long long n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            read[it.key()] = static_cast<int>(n);
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // The range is checked before narrowing, because converting a double outside float's
            // range is undefined; 1e39 is refused here.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
            read[it.key()] = static_cast<float>(d);
            // Keeps the double's own digits: 0.1 stays "0.1", while the float widened back would
            // print as 0.10000000149011612.
            numberText[it.key()] = v.dump();
        } else if (v.is_string()) {
            read[it.key()] = v.get<std::string>();
        } else {
            return false;
        }
    }
    values_ = std::move(read);
    numberText_ = std::move(numberText);
    return true;
}

std::string PreferenceStore::ToText() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j[k] = *f;
        else
            j[k] = std::get<std::string>(v);
    }
    // Whole floats keep their point (2.0 is written "2.0"), so they load as floats again and not
    // as ints.
    return j.dump(2);
}

// The getters do not convert between types: a key that holds a float or a string gives `def` here,
// just as an absent one does, and GetFloat does the same for a stored int.
int PreferenceStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

float PreferenceStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    // The remembered file text must go with the old value, or ValueText would go on returning it.
    numberText_.erase(key);
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    numberText_.erase(key);
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    numberText_.erase(key);
    values_[key] = value;
    dirty_ = true;
}
bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}
bool PreferenceStore::IsString(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second);
}
std::string PreferenceStore::ValueText(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "";
    // The remembered text wins over the 32-bit value. Strings come out quoted and escaped, so an
    // empty result can only mean an absent key.
    if (auto text = numberText_.find(key); text != numberText_.end()) return text->second;
    return std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, it->second);
}
void PreferenceStore::DeleteKey(const std::string& key) {
    numberText_.erase(key);
    // Deleting an absent key causes no write, whereas DeleteAll marks the store dirty even when it
    // is empty.
    if (values_.erase(key)) dirty_ = true;
}
void PreferenceStore::DeleteAll() {
    values_.clear();
    numberText_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    if (!SavingEnabled()) {
        // Clearing the mark keeps OnEndOfFrame from coming back here each frame.
        dirty_ = false;  // kept in memory only; Open has said why
        return true;
    }
    std::string error;
    if (!WriteFileAtomically(path_, ToText(), &error)) {
        // Stay dirty: the next end of frame tries again. One line for the whole outage.
        if (!failing_)
            Log::Warning("preferences: could not write " + path_ + " (" + error +
                         "); trying again at the end of each frame");
        // Silences the warning until a write succeeds, which logs the recovery once and clears the
        // flag.
        failing_ = true;
        return false;
    }
    dirty_ = false;
    ++writes_;
    if (failing_) Log::Info("preferences: " + path_ + " written again");
    failing_ = false;
    return true;
}

void PreferenceStore::OnEndOfFrame() {
    if (dirty_) Flush();
}

// The old file stays complete until the rename, so a failure before it loses only the new text.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Same folder as the target, since rename cannot cross file systems. For "prefs.json" and
    // process 4321 this is "./.prefs.json.tmp-4321".
    std::string tmp =
        (dir / (TemporaryPrefix(target.filename().string()) + std::to_string(::getpid()))).string();
    auto fail = [&](const char* what) {
        // errno is read before unlink can overwrite it.
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    ::unlink(tmp.c_str());  // left by a killed run whose process id we now have
    // O_EXCL insists on a new file, so nothing already at that name, a link included, is written
    // through.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open");
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return fail("write");
        }
        // write may take only part of the text; the loop goes on from there.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename does, or a crash could leave the new name on
    // an empty or partial file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    // Makes the rename itself durable. The new file is already in place, so a failure here is
    // ignored.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
