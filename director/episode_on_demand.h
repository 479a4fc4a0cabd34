#pragma once

namespace director {

// An episode asked for on the command line, so that it can be watched
// without waiting: the first time the choosing state runs while it could
// start (no episode under way), it starts, whatever choice was drawn and
// without its one chance in 100. Later episodes come as rarely as ever.
enum class EpisodeOnDemand { kNone, kGunner, kRival };

}  // namespace director
