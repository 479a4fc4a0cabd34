/*
 * Settles the seed and the sound of a saver drawn in a host window, so that copies started in the
 * same second can still differ.
 */
#include "shell/hosted_copies.h"

namespace shell {

std::uint32_t SceneSeed(const Options& options, std::uint32_t clockSeconds, unsigned long hostWindow) {
    if (options.haveSeed) return static_cast<std::uint32_t>(options.seed);
    if (hostWindow == 0) return clockSeconds;
    // Window ids differ in their low bits; spread them over the whole seed.
    const std::uint64_t window = static_cast<std::uint64_t>(hostWindow);
    // The odd multiplier keeps different folded 32-bit values different after the cut to 32 bits.
    const std::uint32_t mixed = static_cast<std::uint32_t>((window ^ (window >> 32)) * 2654435761u);
    return clockSeconds ^ mixed;
}

bool HostedCopyPlaysSound(const platform::ScreenRect& host, const std::vector<platform::ScreenRect>& monitors) {
    // Starts at 1: the first monitor's copy plays, as does one mirroring it or matching no
    // monitor.
    for (std::size_t i = 1; i < monitors.size(); ++i) {
        if (host == monitors[i] && !(monitors[i] == monitors[0])) return false;
    }
    return true;
}

}  // namespace shell
