// PreferenceStore: JSON file, atomic writes, corrupt files moved aside.
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(World& world) : WorldModule(world) {}

PreferenceStore::~PreferenceStore() {
    if (dirty_) Flush();
}

PreferenceStore& PreferenceStore::Current() { return World::Current()->GetModule<PreferenceStore>(); }

bool PreferenceStore::Open(const std::string& directory) {
    values_.clear();
    dirty_ = false;
    path_.clear();
    if (directory.empty()) return true;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!fs::is_directory(directory, ec) || ::access(directory.c_str(), W_OK) != 0) {
        Log::Error("preferences: the data directory " + directory + " cannot be written; saving is off for this run");
        return false;
    }
    path_ = (fs::path(directory) / "prefs.json").string();
    if (!fs::exists(path_, ec)) return true;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad() || !FromText(ss.str())) {
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
        std::string aside = path_ + ".corrupt-" + std::to_string(stamp);
        fs::rename(path_, aside, ec);
        Log::Warning("preferences: " + path_ + " could not be read; moved aside to " + aside +
                     ", starting with empty preferences");
        values_.clear();
    }
    return true;
}

bool PreferenceStore::FromText(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    std::map<std::string, Value> read;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            long long n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            read[it.key()] = static_cast<int>(n);
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
            read[it.key()] = static_cast<float>(d);
        } else if (v.is_string()) {
            read[it.key()] = v.get<std::string>();
        } else {
            return false;
        }
    }
    values_ = std::move(read);
    return true;
}

std::string PreferenceStore::ToText() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) j[k] = *i;
        else if (auto* f = std::get_if<float>(&v)) j[k] = *f;
        else j[k] = std::get<std::string>(v);
    }
    return j.dump(2);
}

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
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}
bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}
void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    dirty_ = false;
    if (path_.empty()) return true;
    std::string error;
    if (!WriteFileAtomically(path_, ToText(), &error)) {
        Log::Error("preferences: could not write " + path_ + ": " + error);
        return false;
    }
    ++writes_;
    return true;
}

void PreferenceStore::OnEndOfFrame() {
    if (dirty_) Flush();
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string tmp = (dir / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()))).string();
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
