/*
 * Shared helpers for the session-bus classes: one builds a method call, sends it and waits, one
 * turns a failure into text, and one writes the match rule for a signal.
 */
#include "platform/session_bus/bus_call.h"

#include <cstdarg>
#include <cstring>
#include <systemd/sd-bus.h>

namespace platform {

int CallMethodWithTimeout(sd_bus* bus, const char* destination, const char* path, const char* interface,
                          const char* member, std::uint64_t timeoutUsec, sd_bus_message** reply,
                          std::string* error, const char* types, ...) {
    sd_bus_message* call = nullptr;
    int r = sd_bus_message_new_method_call(bus, &call, destination, path, interface, member);
    if (r >= 0 && types) {
        va_list args;
        va_start(args, types);
        r = sd_bus_message_appendv(call, types, args);
        va_end(args);
    }
    sd_bus_error busError = SD_BUS_ERROR_NULL;
    // Runs only once the message is complete, so r keeps the first failure. If the message could
    // not be built, busError is still empty and the text comes from the errno.
    if (r >= 0) r = sd_bus_call(bus, call, timeoutUsec, &busError, reply);
    if (r < 0 && error) *error = BusErrorText(&busError, r);
    sd_bus_error_free(&busError);
    sd_bus_message_unref(call);
    return r;
}

std::string BusErrorText(const sd_bus_error* error, int r) {
    if (error && error->message && error->message[0]) return error->message;
    if (error && error->name && error->name[0]) return error->name;
    // Takes either sign: -5 and 5 both give the text of errno 5.
    return std::strerror(r < 0 ? -r : r);
}

std::string SignalMatchRule(const char* sender, const char* path, const char* interface, const char* member,
                            const char* arg0) {
    std::string rule = "type='signal'";
    auto add = [&rule](const char* key, const char* value) {
        // A null value leaves its key out: with only path /a and member M the rule is
        // type='signal',path='/a',member='M'.
        if (value) rule += std::string(",") + key + "='" + value + "'";
    };
    add("sender", sender);
    add("path", path);
    add("interface", interface);
    add("member", member);
    add("arg0", arg0);
    return rule;
}

}  // namespace platform
