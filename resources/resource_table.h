#pragma once

#include <cstddef>
#include <string_view>

namespace resources {

// One file embedded in the executable under its resource name.
struct Resource {
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};

// The resource of exactly that name (case as written), or nullptr when absent.
const Resource* FindResource(std::string_view name);

// All embedded resources, sorted by name.
std::size_t ResourceCount();
const Resource& ResourceAt(std::size_t index);

}  // namespace resources
