#include "MemoryLayout.h"

#include "core/ConversionError.h"
#include "core/MacType.h"
#include "image/ReadCheck.h"
#include "link/ProtocolBytes.h"

namespace {

constexpr int kFunctionBAddress = 0x02B0;
constexpr int kMapAddress = 0x02C0;
constexpr int kMapThreshold = 16;  // only models of more channels keep the maps

}  // namespace

std::vector<LayoutRecord> MemoryLayout(const TMacType& model) {
    const int channels = model.ChannelCount();
    // The data file keeps function record B right before the message; the radio keeps it
    // inside the gap, and the transfers move it last.
    const int functionBPosition = channels + model.GapRecords();
    std::vector<LayoutRecord> layout{{RecordKind::First, 0, -1, 0, protocol::kWrite}};
    for (int n = 1; n <= channels; ++n) {
        layout.push_back({RecordKind::Channel, n - 1, n, 16 * n, protocol::kWrite});
    }
    int position = functionBPosition + 1;
    for (int piece = 0; piece < 4; ++piece, ++position) {
        layout.push_back({RecordKind::Message, piece, position, 16 * position, protocol::kWrite});
    }
    layout.push_back({RecordKind::FunctionA, 0, position, 16 * position, protocol::kWrite});
    ++position;
    layout.push_back({RecordKind::Band, 0, position, 16 * position, protocol::kWrite});
    ++position;
    layout.push_back(
        {RecordKind::FunctionB, 0, functionBPosition, kFunctionBAddress, protocol::kWriteFunB});
    if (channels > kMapThreshold) {
        int address = kMapAddress;
        for (RecordKind kind : {RecordKind::ChannelMap, RecordKind::ScanMap}) {
            for (int half = 0; half < 2; ++half, ++position, address += 16) {
                layout.push_back({kind, half, position, address, protocol::kWrite, false});
            }
        }
    }
    return layout;
}

namespace {

// Whether a file that names the model holds nothing that model refuses.
bool CanHold(const TMacType& model, Codeplug codeplug, const TMacList& models) {
    codeplug.model = &model;
    return FrequenciesOutsideTheModel(codeplug).isEmpty() &&
           !OtherOwnerOfBand(models, model, codeplug.bandText);
}

Record EncodeMapHalf(const QString& map, int half) {
    return TBWriteRead::EncodeMap(map.mid(128 * half, 128));
}

}  // namespace

Record EncodeLayoutRecord(const LayoutRecord& layout, const Codeplug& codeplug,
                          const TFrqList& bands) {
    switch (layout.kind) {
        case RecordKind::First:
            return TBWriteRead::FillEmpty();
        case RecordKind::Channel: {
            const int i = layout.part;
            const auto& channel =
                i < int(codeplug.channels.size()) ? codeplug.channels[i] : std::nullopt;
            try {
                return channel ? TBWriteRead::EncodeChannel(*channel) : TBWriteRead::FillEmpty();
            } catch (const ConversionError& error) {
                throw ConversionError(
                    QStringLiteral("Channel %1: %2").arg(i + 1).arg(error.message()));
            }
        }
        case RecordKind::Message: {
            const QByteArray& line =
                layout.part < 2 ? codeplug.message.LineA : codeplug.message.LineB;
            return TBWriteRead::EncodeMessage(MessagePiece(line, layout.part % 2));
        }
        case RecordKind::FunctionA:
            return TBWriteRead::EncodeFunA(codeplug.fun);
        case RecordKind::Band:
            return TBWriteRead::EncodeBand(bands.BandIndexOf(codeplug.bandText),
                                           codeplug.modelCode);
        case RecordKind::FunctionB:
            return TBWriteRead::EncodeFunB(codeplug.fun);
        case RecordKind::ChannelMap:
            return EncodeMapHalf(BuildChannelMaps(codeplug).channelMap, layout.part);
        case RecordKind::ScanMap:
            return EncodeMapHalf(BuildChannelMaps(codeplug).scanMap, layout.part);
    }
    return TBWriteRead::FillEmpty();
}

void DecodeLayoutRecord(const LayoutRecord& layout, const Record& record, Codeplug& codeplug,
                        const TMacList& models, const TFrqList& bands) {
    switch (layout.kind) {
        case RecordKind::Channel:
            codeplug.channels[layout.part] = TBWriteRead::DecodeChannel(record);
            break;
        case RecordKind::Message: {
            QByteArray& line = layout.part < 2 ? codeplug.message.LineA : codeplug.message.LineB;
            if (layout.part % 2 == 0) {
                line.clear();
            }
            line += TBWriteRead::DecodeMessage(record);
            break;
        }
        case RecordKind::FunctionA:
            TBWriteRead::DecodeFunA(record, codeplug.fun);
            break;
        case RecordKind::Band: {
            const BandFields band = TBWriteRead::DecodeBand(record);
            codeplug.bandText = bands.BandTextOf(band.bandIndex);
            // The next save names the model by this code. A code that names no model (erased
            // or damaged), or a model that cannot hold these channels and this band, would make
            // that file one that no longer opens: the codeplug's own model code stands then.
            const TMacType* named = models.FindByCode(band.modelCode);
            codeplug.modelCode = named && CanHold(*named, codeplug, models)
                                     ? band.modelCode
                                     : codeplug.model->Code();
            break;
        }
        case RecordKind::FunctionB:
            TBWriteRead::DecodeFunB(record, codeplug.fun);
            break;
        case RecordKind::First:
        case RecordKind::ChannelMap:
        case RecordKind::ScanMap:
            break;  // nothing of the codeplug: the maps follow from the channels
    }
}
