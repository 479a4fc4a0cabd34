#pragma once

namespace director {

// An episode asked for on the command line, so that it can be watched
// without waiting: the first choice of the choosing state that could start
// it starts it, without its one chance in 100. Later episodes come as rarely
// as ever.
enum class EpisodeOnDemand { kNone, kGunner, kRival };

}  // namespace director
