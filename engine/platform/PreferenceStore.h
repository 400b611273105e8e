// PreferenceStore: the key-value store of the game's preferences and saved record.
// One JSON file, prefs.json, in the data directory. A set marks the store dirty; it is written
// at the end of the frame (or at once on Flush). Every write is atomic: a temporary file in the
// same folder, flushed to disk, renamed over the old one. An unreadable file is moved aside as
// prefs.json.corrupt-<time> with a warning, and the store starts empty.
// Without a data directory the store lives in memory only (tests; saving switched off).
// Depends on: core (WorldModule, Log), nlohmann-json.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/WorldModule.h"

namespace engine {

class PreferenceStore : public WorldModule {
public:
    explicit PreferenceStore(World& world);
    ~PreferenceStore() override;

    // The store of the current world.
    static PreferenceStore& Current();

    // Reads `directory`/prefs.json (moving an unreadable file aside). With an empty directory
    // the store stays in memory. Returns false if the directory cannot be used for saving.
    bool Open(const std::string& directory);
    const std::string& FilePath() const { return path_; }
    bool SavingEnabled() const { return !path_.empty(); }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes now if anything changed since the last write.
    bool Flush();
    bool IsDirty() const { return dirty_; }
    int WriteCount() const { return writes_; }

    void OnEndOfFrame() override;

    // Serialised form of the store, as written to disk.
    std::string ToText() const;
    // Replaces the contents from a file's text; false if it is not a store.
    bool FromText(const std::string& text);

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value> values_;
    std::string path_;
    bool dirty_ = false;
    int writes_ = 0;
};

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder).
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error = nullptr);

}  // namespace engine
