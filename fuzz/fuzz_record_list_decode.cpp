// Feeds arbitrary bytes to the record-list decoder. Whatever it accepts must survive a re-encoding:
// encode(decode(x)) decodes to the same list.

#include "playlist/Oxa_RecordListCodec.h"

#include <cstdint>
#include <cstdlib>

using pelk::oxa::ui::playlist::Oxa_NodeRecordList;
using pelk::oxa::ui::playlist::Oxa_RecordListCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Oxa_NodeRecordList records;
    if (!Oxa_RecordListCodec::decode(bytes, &records)) {
        if (!records.isEmpty())
            std::abort(); // a rejected payload must leave nothing behind
        return 0;
    }
    Oxa_NodeRecordList again;
    if (!Oxa_RecordListCodec::decode(Oxa_RecordListCodec::encode(records), &again) || again != records)
        std::abort();
    return 0;
}
