#pragma once
// The thumbnail service's controls, for the simulation.

namespace xmog_detail::thumbnails {

void setServiceAvailable(bool available);
void setLatency(int milliseconds);
long long answerCount();

} // namespace xmog_detail::thumbnails
