// JsonText: parsing content text into JSON with errors that give line and column, and a nesting
// check that is safe on any value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Parses JSON text, reporting a syntax error with its line and column.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);

// True when a JSON value nests arrays and objects more than `limit` deep (walked without
// recursion: copying, comparing or printing a value recurses, so check this first).
bool NestsDeeperThan(const nlohmann::json& value, int limit);

}  // namespace engine
