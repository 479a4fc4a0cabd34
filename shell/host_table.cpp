#include "shell/host_table.h"

namespace shell {

const HostRow& HostOf(SaverHost host) {
    for (const HostRow& row : kHosts)
        if (row.host == host) return row;
    // Every host has its row (tests/shell/host_table_test.cpp): the first
    // stands in for one added without.
    return kHosts[0];
}

}  // namespace shell
