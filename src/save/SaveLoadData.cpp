// SaveLoadData: the stored form of the record.
#include "save/SaveLoadData.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/platform/PreferenceStore.h"

using Json = nlohmann::ordered_json;

namespace {
// Turns the record into JSON text and back. On the way out, ToJson wraps each member through Leaf
// as an object holding one "Value". On the way in, FromJson parses the text, Part picks out a
// section, and the Read functions check a leaf before handing it to StoredValue::Load, so reading
// neither asks for a save nor raises OnValueChanged. A leaf that fails its check keeps what it
// held, and its dotted name, such as "Game.Level", goes into the shared list of problems. A list
// leaf is written through its pointer, which must not be null.
template <class T>
Json Leaf(const StoredValue<T>& v) {
    Json j = Json::object();
    if constexpr (std::is_same_v<T, IntList>)
        j["Value"] = *v.Value();
    else
        j["Value"] = v.Value();
    return j;
}

// Deeper than any record (four levels), shallow enough to reject a hostile text before parsing.
constexpr int kMaxNesting = 32;

// An integer that fits the record's 32-bit members; anything else (a fraction, 2^64-1) does not.
bool ReadInt32(const Json& x, int& out) {
    // Unsigned numbers are tested first and as unsigned: 2^64-1 read as a signed 64-bit value
    // would turn into -1 and pass the range test below.
    if (x.is_number_unsigned()) {
        if (x.get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return false;
    } else if (!x.is_number_integer() || x.get<std::int64_t>() < INT32_MIN ||
               x.get<std::int64_t>() > INT32_MAX) {
        return false;
    }
    out = static_cast<int>(x.get<std::int64_t>());
    return true;
}

// Reads parent[name]["Value"] into v when it has the right type and is at least `least`.
void ReadInt(const Json& parent, const char* name, const std::string& where, StoredValue<int>& v,
             std::vector<std::string>& problems, int least = INT32_MIN) {
    // A missing member is no problem and keeps its default. The test must also come before the
    // lookup, because operator[] on a const Json needs the key to exist.
    if (!parent.contains(name)) return;
    const Json& leaf = parent[name];
    if (!leaf.is_object() || !leaf.contains("Value")) return problems.push_back(where + "." + name);
    int n = 0;
    // With least = 0, a stored Level of -1 is reported and not loaded; Coins is read without a
    // lower limit, so -1 is accepted there.
    if (!ReadInt32(leaf["Value"], n) || n < least) return problems.push_back(where + "." + name);
    v.Load(n);
}

// Takes JSON true and false only; a stored 0 or 1 is reported as a problem.
void ReadBool(const Json& parent, const char* name, const std::string& where, StoredValue<bool>& v,
              std::vector<std::string>& problems) {
    if (!parent.contains(name)) return;
    const Json& leaf = parent[name];
    if (!leaf.is_object() || !leaf.contains("Value") || !leaf["Value"].is_boolean())
        return problems.push_back(where + "." + name);
    v.Load(leaf["Value"].get<bool>());
}

void ReadList(const Json& parent, const char* name, const std::string& where, StoredValue<IntList>& v,
              std::vector<std::string>& problems) {
    if (!parent.contains(name)) return;
    const Json& leaf = parent[name];
    if (!leaf.is_object() || !leaf.contains("Value") || !leaf["Value"].is_array())
        return problems.push_back(where + "." + name);
    // The items are gathered in a new vector, so a bad one leaves the member as it was: [1, 2.5,
    // 3] loads nothing, not a list holding 1.
    auto list = std::make_shared<std::vector<int>>();
    for (const auto& x : leaf["Value"]) {
        int n = 0;
        if (!ReadInt32(x, n)) return problems.push_back(where + "." + name);
        list->push_back(n);
    }
    v.Load(list);
}

// The member `name` of the record as an object; a missing member is fine, another type is not.
const Json* Part(const Json& root, const char* name, std::vector<std::string>& problems) {
    if (!root.contains(name)) return nullptr;
    if (!root[name].is_object()) {
        problems.push_back(name);
        return nullptr;
    }
    // Points into root, so it is good only while root lives and is not changed.
    return &root[name];
}
}  // namespace

// ordered_json keeps members in the order they are first assigned, so the order of these
// statements is the order in the text. Indexing a section that does not exist yet creates it.
std::string SaveLoadData::ToJson() const {
    Json j = Json::object();
    j["Game"]["Level"] = Leaf(Game.Level);
    j["Game"]["Coins"] = Leaf(Game.Coins);
    j["Game"]["TutorialShown"] = Leaf(Game.TutorialShown);
    j["Settings"]["SoundEnabled"] = Leaf(Settings.SoundEnabled);
    j["Settings"]["VibrationEnabled"] = Leaf(Settings.VibrationEnabled);
    j["TutorialData"]["Passed"] = Leaf(TutorialData.Passed);
    return j.dump();
}

bool SaveLoadData::FromJson(const std::string& text, std::vector<std::string>& problems) {
    if (!engine::JsonNestingAtMost(text, kMaxNesting)) return false;
    // With exceptions turned off, bad text comes back as a discarded value, which the next line
    // turns into false before any member has been touched.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    if (const Json* g = Part(j, "Game", problems)) {
        ReadInt(*g, "Level", "Game", Game.Level, problems, 0);  // levels count from 0
        ReadInt(*g, "Coins", "Game", Game.Coins, problems);
        ReadBool(*g, "TutorialShown", "Game", Game.TutorialShown, problems);
    }
    if (const Json* s = Part(j, "Settings", problems)) {
        ReadBool(*s, "SoundEnabled", "Settings", Settings.SoundEnabled, problems);
        ReadBool(*s, "VibrationEnabled", "Settings", Settings.VibrationEnabled, problems);
    }
    if (const Json* t = Part(j, "TutorialData", problems))
        ReadList(*t, "Passed", "TutorialData", TutorialData.Passed, problems);
    return true;
}
