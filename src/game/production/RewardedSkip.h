#pragma once
// The one call from a machine into the rewarded-video router. The router shows the skip pop-up
// ("SKIP PRODUCTION TIME", the count a skip would finish, the output's icon) and, once a video was
// watched to the end, calls the machine's SkipRWComplete.
namespace game {

class MachineBehaviour;

// Until a router is part of the scene there is no video to offer: the request is logged and
// nothing is produced.
void RequestSkipVideo(MachineBehaviour& machine);

} // namespace game
