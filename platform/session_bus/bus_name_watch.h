#pragma once

#include <functional>
#include <string>

struct sd_bus_slot;

namespace platform {

class SessionBus;

// Who owns a well-known name on the bus, kept up to date from the bus's
// NameOwnerChanged signal, so that a service's signals can be told from a
// look-alike's and a service that restarts can be set up again.
class BusNameWatch {
public:
    BusNameWatch() = default;
    ~BusNameWatch();
    BusNameWatch(const BusNameWatch&) = delete;
    BusNameWatch& operator=(const BusNameWatch&) = delete;

    // Starts watching `name` and asks its owner now (a blocking call of a
    // few seconds at most). `changed` runs from SessionBus::Process with the
    // new owner (its unique name, empty when nobody owns it) whenever it
    // changes.
    bool Start(SessionBus& bus, const std::string& name, std::function<void(const std::string&)> changed);
    void Stop();

    const std::string& Owner() const { return owner_; }  // empty when nobody owns it
    bool Owned() const { return !owner_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::string name_;
    std::string owner_;
    std::string error_;
    std::function<void(const std::string&)> changed_;
    sd_bus_slot* match_ = nullptr;

    friend struct BusNameWatchAccess;
};

}  // namespace platform
