// JsonText: JSON parsing with positioned errors, and the nesting check.
// Content text is read first by a small strict reader that builds the values directly (one
// allocation per list, no token buffer); whatever it does not handle itself (any error, \u
// escapes, bytes beyond ASCII, duplicate keys, very deep nesting, numbers that do not fit) makes
// it give up, and nlohmann's parser reads the text instead, so values and messages are its own.
#include "engine/data/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

namespace {

// Deeper values go to the full parser, which does not recurse.
constexpr int kQuickDepth = 128;

class QuickReader {
public:
    QuickReader(const char* begin, const char* end) : p_(begin), end_(end) {}

    // True when the whole text is one value that this reader could take; false means "ask the
    // full parser", never "the text is wrong".
    bool Read(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                out = Json::value_t::string;
                return String(*out.get_ptr<Json::string_t*>());
            }
            case 't':
                return Word("true", 4) && (out = true, true);
            case 'f':
                return Word("false", 5) && (out = false, true);
            case 'n':
                return Word("null", 4) && (out = nullptr, true);
            default:
                return Number(out);
        }
    }

    bool Word(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Object(Json& out, int depth) {
        if (depth > kQuickDepth) return false;
        ++p_;  // {
        out = Json::value_t::object;
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') return (++p_, true);
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"' || !String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            auto [it, added] = members.try_emplace(std::move(key));
            if (!added || !Value(it->second, depth)) return false;
            key.clear();
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') return (++p_, true);
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > kQuickDepth) return false;
        ++p_;  // [
        // Items gather on one scratch stack shared by every list, so each list is allocated once
        // at its final size.
        const size_t base = scratch_.size();
        SkipSpace();
        bool ok = true;
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                Json item;
                if (!Value(item, depth)) {
                    ok = false;
                    break;
                }
                scratch_.push_back(std::move(item));
                SkipSpace();
                if (p_ != end_ && *p_ == ']') {
                    ++p_;
                    break;
                }
                if (p_ == end_ || *p_ != ',') {
                    ok = false;
                    break;
                }
                ++p_;
                SkipSpace();
            }
        }
        if (ok) {
            out = Json::value_t::array;
            Json::array_t& items = *out.get_ptr<Json::array_t*>();
            items.reserve(scratch_.size() - base);
            for (size_t i = base; i < scratch_.size(); ++i) items.push_back(std::move(scratch_[i]));
        }
        scratch_.resize(base);
        return ok;
    }

    // At the opening quote; plain ASCII with the short escapes only.
    bool String(std::string& out) {
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
                   static_cast<unsigned char>(*p_) < 0x80)
                ++p_;
            out.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') return (++p_, true);
            if (*p_ != '\\' || ++p_ == end_) return false;
            switch (*p_) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;  // \u and anything else
            }
            ++p_;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar exactly; whole numbers are unsigned unless negative, as the full
    // parser makes them.
    bool Number(Json& out) {
        const char* start = p_;
        const char* q = p_;
        if (q != end_ && *q == '-') ++q;
        if (q == end_ || !IsDigit(*q)) return false;
        if (*q == '0')
            ++q;
        else
            while (q != end_ && IsDigit(*q)) ++q;
        bool whole = true;
        if (q != end_ && *q == '.') {
            whole = false;
            if (++q == end_ || !IsDigit(*q)) return false;
            while (q != end_ && IsDigit(*q)) ++q;
        }
        if (q != end_ && (*q == 'e' || *q == 'E')) {
            whole = false;
            ++q;
            if (q != end_ && (*q == '+' || *q == '-')) ++q;
            if (q == end_ || !IsDigit(*q)) return false;
            while (q != end_ && IsDigit(*q)) ++q;
        }
        p_ = q;
        if (whole && *start == '-') {
            std::int64_t v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        } else if (whole) {
            std::uint64_t v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;
            out = v;
        } else {
            double v = 0;
            auto r = std::from_chars(start, q, v);
            if (r.ec != std::errc() || r.ptr != q) return false;  // overflow and underflow included
            out = v;
        }
        return true;
    }

    const char* p_;
    const char* end_;
    std::vector<Json> scratch_;
};

}  // namespace

bool NestsDeeperThan(const Json& value, int limit) {
    // Most values are a number, a text or a flat list of them.
    if (!value.is_structured()) return false;
    if (limit <= 0) return true;
    if (value.is_array() &&
        std::none_of(value.begin(), value.end(), [](const Json& v) { return v.is_structured(); }))
        return false;
    std::vector<std::pair<const Json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        if (depth >= limit) return true;
        for (const Json& child : *v) open.push_back({&child, depth + 1});
    }
    return false;
}

namespace {
// The reader's own words without its "[json.exception.kind.number] " tag, which says nothing to
// a designer.
std::string WithoutExceptionId(const std::string& what) {
    if (what.rfind("[json.exception.", 0) != 0) return what;
    const size_t end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}
}  // namespace

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
    {
        Json quick;
        if (QuickReader(text.data(), text.data() + text.size()).Read(quick)) {
            out = std::move(quick);
            return true;
        }
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::out_of_range& e) {
        error = "a number is out of range (" + WithoutExceptionId(e.what()) + ")";
        return false;
    } catch (const Json::parse_error& e) {
        size_t line = 1, col = 1;
        for (size_t i = 0; i < text.size() && i + 1 < e.byte; ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        auto pos = what.find("syntax error");
        std::string syntax = pos == std::string::npos ? std::string("not valid JSON") : what.substr(pos);
        if (syntax.size() > 200) syntax = syntax.substr(0, 200) + "...";  // it quotes what it read
        error = "line " + std::to_string(line) + " column " + std::to_string(col) + ": " + syntax;
        return false;
    } catch (const Json::exception& e) {
        error = "not valid JSON (" + WithoutExceptionId(e.what()) + ")";
        return false;
    }
}

}  // namespace engine
