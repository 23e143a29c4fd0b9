// Feeds arbitrary bytes to the record-list decoder. Whatever it accepts, Qt's own reading of the same
// bytes reads alike (null strings told apart from empty ones), and it survives a re-encoding:
// encode(decode(x)) decodes to the same list.

#include "playlist/Oxa_RecordListCodec.h"

#include <QDataStream>

#include <cstdint>
#include <cstdlib>

using pelk::oxa::ui::playlist::Oxa_NodeRecordList;
using pelk::oxa::ui::playlist::Oxa_RecordListCodec;

namespace {

bool same(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

bool same(const Oxa_NodeRecordList& a, const Oxa_NodeRecordList& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size())
            return false;
        for (auto x = a[r].cbegin(), y = b[r].cbegin(); x != a[r].cend(); ++x, ++y) {
            if (!same(x.key(), y.key()) || !same(x.value(), y.value()))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Oxa_NodeRecordList records;
    if (!Oxa_RecordListCodec::decode(bytes, &records)) {
        if (!records.isEmpty())
            std::abort(); // a rejected payload must leave nothing behind
        return 0;
    }
    // Only after our decoder accepted: its counts then fit the bytes, so Qt's reading allocates nothing
    // out of proportion.
    Oxa_NodeRecordList qts;
    QDataStream in(bytes);
    in >> qts;
    if (in.status() != QDataStream::Ok || !same(records, qts))
        std::abort();
    Oxa_NodeRecordList again;
    if (!Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode(records), &again) || !same(again, records))
        std::abort();
    return 0;
}
