#pragma once

// Fixture of the docs gate's own check: a documented class with one public member left bare. The gate
// must refuse it.

namespace pelk::oxa::ui::util {

/// A class whose paragraph is there.
class ScratchDocumented
{
public:
    /// Documented.
    int documented() const;
    int undocumentedScratchMember() const;
};

} // namespace pelk::oxa::ui::util
