// The phone remote's decoding of a WebSocket message, on arbitrary bytes. What is accepted must
// be well formed (six ASCII digits, a lower-case hex token of the right length, a known action)
// and must decode the same once written out again, as the page would send it.

#include "FuzzUtil.h"
#include "scoring/remote/RemoteMessage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using scoring::RemoteMessage;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const RemoteMessage m = RemoteMessage::decode(bytes);
    switch (m.kind) {
    case RemoteMessage::Kind::Invalid:
        return 0;
    case RemoteMessage::Kind::Pair:
        fuzz::require(scoring::isPairingCode(m.code), "a code that is not six digits accepted");
        break;
    case RemoteMessage::Kind::Hello:
        fuzz::require(scoring::isToken(m.token), "a malformed token accepted");
        break;
    case RemoteMessage::Kind::Action:
        fuzz::require(!scoring::actionName(m.action).isEmpty(), "an unnamed action accepted");
        break;
    }
    fuzz::require(size <= size_t(RemoteMessage::MaxBytes), "an oversized message accepted");
    const RemoteMessage again = RemoteMessage::decode(m.encode());
    fuzz::require(again.kind == m.kind && again.code == m.code && again.token == m.token
            && again.action == m.action,
        "a message that does not decode the same once written out");
    return 0;
}
