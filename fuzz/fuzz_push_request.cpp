// The league's decoding of a pushed match (the body of POST /api/v1/matches) and of the key in
// its Authorization header, on arbitrary bytes. What is accepted must be consistent (a lower-case
// RFC 4122 uuid, two names, a date) and must decode the same once written out again; a key
// prefix is only ever found in a well-formed key.

#include "FuzzUtil.h"
#include "league/ClubKeys.h"
#include "league/PushRequest.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void finding(const char* what)
{
    std::fprintf(stderr, "fuzz_push_request: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const std::string header = in.ConsumeRandomLengthString(120);
    const std::string body = in.ConsumeRemainingBytesAsString();

    const QString token = league::BearerToken(QByteArray::fromStdString(header));
    if (const auto prefix = league::KeyPrefix(token)) {
        if (token.size() != 77 || !token.startsWith(*prefix))
            finding("a prefix was found in a malformed key");
    }

    const auto decoded = league::DecodePushRequest(QByteArray::fromStdString(body));
    const auto* r = std::get_if<league::PushRequest>(&decoded);
    if (!r)
        return 0;
    if (r->uuid.size() != 36 || r->uuid != r->uuid.toLower())
        finding("an accepted uuid is not in lower-case RFC 4122 form");
    if (r->match.Player1Name.isEmpty() || r->match.Player2Name.isEmpty()
        || r->match.Player1Name != r->match.Player1Name.trimmed())
        finding("an accepted sheet has an empty or untrimmed name");
    if (!r->playedAt.isValid())
        finding("an accepted sheet has no date");

    // Written out again (the uuid in upper case), the request decodes to the same.
    QJsonObject o { { QStringLiteral("uuid"), r->uuid.toUpper() },
        { QStringLiteral("sheet"), r->sheet }, { QStringLiteral("table"), r->table } };
    if (r->fixture)
        o.insert(QStringLiteral("fixture"), double(*r->fixture));
    if (r->competition)
        o.insert(QStringLiteral("competition"), double(*r->competition));
    if (r->club)
        o.insert(QStringLiteral("club"), *r->club);
    o.insert(QStringLiteral("licence1"), r->licence1);
    o.insert(QStringLiteral("licence2"), r->licence2);
    const auto again = league::DecodePushRequest(QJsonDocument(o).toJson());
    const auto* r2 = std::get_if<league::PushRequest>(&again);
    if (!r2)
        finding("a request written out again is refused");
    if (r2->uuid != r->uuid || !(r2->match == r->match) || r2->playedAt != r->playedAt
        || r2->table != r->table || r2->fixture != r->fixture || r2->competition != r->competition
        || r2->licence1 != r->licence1 || r2->licence2 != r->licence2)
        finding("a request written out again decodes differently");
    return 0;
}
