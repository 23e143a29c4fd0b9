#pragma once

#include "PlaylistPasteJob.h"

class QWidget;

// A paste's progress for the operator: from a few hundred records on, the library's progress window
// (over parent) tells how far it is and offers to cancel; the event loop turns between the steps.
namespace PasteProgress {
PlaylistPasteJob::Progress window(QWidget* parent);
}
