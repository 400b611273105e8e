// PreferenceStore: the key-value store of the game's preferences and saved record.
// One JSON file, prefs.json, in the data directory. A set marks the store dirty; it is written
// at the end of the frame (or at once on Flush). Every write is atomic: a temporary file in the
// same folder, flushed to disk, renamed over the old one; temporaries that an interrupted run
// left behind are cleared when the store is opened. A failed write keeps the store dirty and is
// tried again at each later end of frame. Only a regular file of at most kMaxFileBytes is read;
// anything else is unreadable. An unreadable file is moved aside as prefs.json.corrupt-<time>
// (a name never reused) with a warning, and the store starts empty; if it cannot be moved, it is
// left alone and saving is off for the run. A read-only data folder is read, and saving is off;
// so is a folder that the caller says is another run's.
// Without a data directory the store lives in memory only (tests; saving switched off).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/WorldModule.h"

namespace engine {

class PreferenceStore : public WorldModule {
public:
    explicit PreferenceStore(World& world);
    ~PreferenceStore() override;

    // The store of the current world.
    static PreferenceStore& Current();

    // The store's file in the data directory.
    static constexpr const char* kFileName = "prefs.json";
    // Far above any real store; a larger file is not read at all.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Reads `directory`/prefs.json (moving an unreadable file aside). With an empty directory
    // the store stays in memory. Returns false if saving is off for this run (the folder cannot
    // be written, or an unreadable file could not be moved aside); what could be read is kept.
    // With `readOnlyBecause` (the folder belongs to another run, say) the folder is only read:
    // nothing in it changes, and the one warning gives that reason.
    bool Open(const std::string& directory, const std::string& readOnlyBecause = "");
    const std::string& FilePath() const { return path_; }
    bool SavingEnabled() const { return !path_.empty() && writable_; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    bool IsString(const std::string& key) const;
    // The value under `key` as it is written in the file ("5", "1.5", "\"text\""); empty if absent.
    std::string ValueText(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed since the last write. False if the write failed: the
    // store stays dirty and the next end of frame tries again.
    bool Flush();
    bool IsDirty() const { return dirty_; }
    // The last write attempted failed (and none has worked since).
    bool LastWriteFailed() const { return failing_; }
    int WriteCount() const { return writes_; }

    void OnEndOfFrame() override;

    // Serialised form of the store, as written to disk.
    std::string ToText() const;
    // Replaces the contents from a file's text; false if it is not a store.
    bool FromText(const std::string& text);

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values_;
    // The text a number had in the file, for numbers that have not been set since: a float keeps
    // only 32 bits, and what could not be read is kept as it was written.
    std::map<std::string, std::string> numberText_;
    std::string path_;
    bool writable_ = false;
    bool dirty_ = false;
    bool failing_ = false;
    int writes_ = 0;
};

// True if no array or object in the JSON `text` lies deeper than `maxDepth` (the outermost
// value is depth 1). Looks at brackets outside strings only, so it is cheap to run before
// parsing a text of unknown origin.
bool JsonNestingAtMost(std::string_view text, int maxDepth);

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder). The
// temporary is `.<name>.tmp-<process id>` in the same folder.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error = nullptr);

}  // namespace engine
