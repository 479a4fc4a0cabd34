#include "resources/resource_table.h"

#include <algorithm>

namespace resources {

// Defined in the source file that the build generates from the resource files.
extern const Resource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

const Resource* FindResource(std::string_view name) {
    const Resource* begin = kEmbeddedResources;
    const Resource* end = kEmbeddedResources + kEmbeddedResourceCount;
    const Resource* found = std::lower_bound(
        begin, end, name, [](const Resource& r, std::string_view n) { return r.name < n; });
    return found != end && found->name == name ? found : nullptr;
}

std::size_t ResourceCount() { return kEmbeddedResourceCount; }

const Resource& ResourceAt(std::size_t index) { return kEmbeddedResources[index]; }

}  // namespace resources
