#pragma once

#include <cstdint>

// The bytes of the programming protocol, for the program and the simulated radio alike.
namespace protocol {

constexpr uint8_t kStart = 0x02;  // before the greeting letters, and the identification request
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kNak = 0x15;
constexpr uint8_t kRead = 0x52;         // 'R'
constexpr uint8_t kWrite = 0x57;        // 'W'
constexpr uint8_t kWriteFunB = 0x59;    // 'Y', the write of function record B
constexpr uint8_t kEnd = 0x45;          // 'E'
constexpr uint8_t kBlockLength = 0x08;  // every command moves 8 bytes
constexpr char kGreeting[] = "PROGRAM";

constexpr int kIdentLength = 8;
constexpr int kReadReplyLength = 12;  // 4 bytes not examined, then the 8 data bytes
constexpr int kBlockCommandLength = 4;
constexpr int kWriteFrameLength = kBlockCommandLength + kBlockLength;

}  // namespace protocol
