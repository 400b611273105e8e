// TypeRegistry: lookup by name and by C++ type.
#include "engine/data/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "engine/data/ContentText.h"

namespace engine {

// Holds one record per registered type and answers questions about it by name or by C++ type. Add
// creates the record, and the registering templates then fill in its factory, cast, fields and
// validators. Records link to their base record, and field lookup, type tests and validation
// follow that chain instead of copying anything down. The base must therefore be registered first,
// and a broken registration aborts the program.
TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type, const TypeInfo* base, bool asset) {
    // operator[] inserts a null pointer for a new name, so a non-null slot means the name is
    // taken.
    auto& slot = byName_[name];
    if (slot) {
        // Registering the same name twice is a programming error that would make content ambiguous.
        std::fprintf(stderr, "TypeRegistry: %s is registered twice; each type registers once\n",
                     name.c_str());
        std::abort();
    }
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    slot->base = base;
    slot->isAsset = asset;
    // The raw pointer stays valid because the record is allocated on its own and owned by byName_;
    // the `base` links rely on the same.
    byType_[type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::RequireBase(std::type_index base, const std::string& forName) {
    const TypeInfo* b = FindByType(base);
    if (!b) {
        // Fields and validators are inherited when the derived type registers, so its base has
        // to be known by then.
        std::fprintf(stderr,
                     "TypeRegistry: %s names a base type that is not registered yet; register the base first "
                     "(a derived type inherits its fields when it registers)\n",
                     forName.c_str());
        std::abort();
    }
    return b;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [k, v] : byName_) out.push_back(v.get());
    return out;
}

std::vector<std::string> TypeRegistry::Names(bool assets) const {
    std::vector<std::string> out;
    // The map is sorted by name, so the list comes out in the same order whatever the order of
    // registration.
    for (const auto& [k, v] : byName_) {
        if (v->isAsset == assets) out.push_back(k);
    }
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName, const TypeInfo** declaredBy) const {
    // The walk starts at the type itself, so a field declared here hides one of the same name in a
    // base.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == fieldName) {
                if (declaredBy) *declaredBy = t;
                return &f;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> out = base ? base->FieldNames() : std::vector<std::string>{};
    for (const auto& f : fields) out.push_back(f.name);
    return out;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t->name == typeName) return true;
    }
    return false;
}

bool TypeInfo::ReadField(void* object, const std::string& fieldName, const Json& value, ReadContext& ctx,
                         std::string& error) const {
    const TypeInfo* declaredBy = nullptr;
    const FieldInfo* info = FindField(fieldName, &declaredBy);
    if (!info) {
        error = "unknown field (fields: " + JoinNames(FieldNames()) + ")";
        return false;
    }
    // The reader casts its void pointer straight to the class that declared the field, so the
    // pointer must be converted by that type's cast, not this one's. For a BoxCollider field
    // declared in Collider, Collider's cast is used.
    return info->read(declaredBy->cast(object), value, ctx, error);
}

void TypeInfo::Validate(void* object, FieldErrors& errors) const {
    // The base gets the pointer as it was passed in, because each level applies its own cast to
    // the original Component or Asset pointer.
    if (base) base->Validate(object, errors);
    if (validators.empty()) return;
    void* typed = cast(object);
    for (const auto& v : validators) v(typed, errors);
}

}  // namespace engine
