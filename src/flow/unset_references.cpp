/*
 * Logs an empty designer reference once per owner and field address, so a step that runs every
 * frame does not flood the log.
 */
#include "flow/unset_references.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/base/log.hpp"

namespace {

std::string type_name(const engine::Component& c) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free; if it fails, the mangled name is used.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(c).name();
}

}  // namespace

void UnsetReferences::report(const engine::Component& owner, const void* field,
                             std::string_view name) {
    for (const Reported& r : reported_) {
        if (r.owner.get() == &owner && r.field == field) return;
    }
    // Drops entries whose component is gone, so the list does not grow with dead owners.
    std::erase_if(reported_, [](const Reported& r) { return !r.owner; });
    reported_.push_back({&owner, field});
    engine::log().error(type_name(owner) + "." + std::string(name) + " is not set");
}
