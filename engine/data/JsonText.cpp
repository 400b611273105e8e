// JsonText: JSON parsing with positioned errors, and the nesting check.
#include "engine/data/JsonText.h"

#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::json;

bool NestsDeeperThan(const Json& value, int limit) {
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

bool ParseJsonText(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::out_of_range& e) {
        error = std::string("a number is out of range (") + e.what() + ")";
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
        error = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
}

}  // namespace engine
