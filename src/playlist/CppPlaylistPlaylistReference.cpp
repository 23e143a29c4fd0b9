#include "playlist/CppPlaylistPlaylistReference.h"

namespace pelk::oxa::ui::playlist {

namespace pl = com::pelk::automation::news::framework::playlist;

struct CppPlaylistPlaylistReference::Impl
{
    pl::IPlaylistReference reference;
};

CppPlaylistPlaylistReference::CppPlaylistPlaylistReference(const pl::IPlaylistReference& reference)
    : CppPlaylistNode(reference), d(std::make_unique<Impl>())
{
    d->reference = reference;
}

CppPlaylistPlaylistReference::~CppPlaylistPlaylistReference() = default;

boost::shared_ptr<CppPlaylistPlaylistReference> CppPlaylistPlaylistReference::makePlaylistReference(
    const pl::IPlaylistReference& reference)
{
    return boost::shared_ptr<CppPlaylistPlaylistReference>(new CppPlaylistPlaylistReference(reference));
}

void CppPlaylistPlaylistReference::applyModelChangeEvent(const pl::ModelChangeEvent&) {}

int CppPlaylistPlaylistReference::getPlaylistNodeTypeValue() const
{
    return 2;
}

pl::IPlaylistReference CppPlaylistPlaylistReference::getJavaPlaylistReference() const
{
    return d->reference;
}

} // namespace pelk::oxa::ui::playlist
