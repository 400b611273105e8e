// FieldErrors: where validators report what is wrong with a component's or an asset's fields.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct FieldError {
    std::string field;    // "size", or "" for the component as a whole
    std::string message;  // "must not be negative"
};

class FieldErrors {
public:
    void Add(std::string field, std::string message) {
        errors_.push_back({std::move(field), std::move(message)});
    }
    const std::vector<FieldError>& All() const { return errors_; }
    bool Empty() const { return errors_.empty(); }

private:
    std::vector<FieldError> errors_;
};

}  // namespace engine
