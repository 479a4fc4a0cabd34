#pragma once

#include <cstdint>
#include <string>
#include <systemd/sd-bus.h>

namespace platform {

// The bus daemon's own name, path and interface.
inline constexpr const char* kBusDriverName = "org.freedesktop.DBus";
inline constexpr const char* kBusDriverPath = "/org/freedesktop/DBus";

// How long the session-bus classes wait when they must wait for an answer:
// a desktop service that hangs must not hang the resident.
inline constexpr std::uint64_t kBusCallTimeoutUsec = 3000000;

// Calls a method and waits at most `timeoutUsec` for its reply. `types` and
// the arguments after it are sd_bus_message_append's (nullptr: none). On
// failure returns a negative errno and, in `error`, the reply's error text.
int CallMethodWithTimeout(sd_bus* bus, const char* destination, const char* path, const char* interface,
                          const char* member, std::uint64_t timeoutUsec, sd_bus_message** reply,
                          std::string* error, const char* types, ...);

// The text of a failed call: the error's message, else the errno's.
std::string BusErrorText(const sd_bus_error* error, int r);

// A match rule for one signal; `arg0` (may be nullptr) restricts its first
// argument. The names are the callers' constants, never outside text.
std::string SignalMatchRule(const char* sender, const char* path, const char* interface, const char* member,
                            const char* arg0);

}  // namespace platform
