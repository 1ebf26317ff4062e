// Checks that need no server and a fixed date or clock: the report window, the rate limiter,
// the fetch cache's handling of a change during a read, where a request ends, codes and the
// command line.

#include "CrewRequest.h"
#include "CrewdOptions.h"
#include "FetchCache.h"
#include "RandomIds.h"
#include "RateLimiter.h"
#include "RequestFraming.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class CrewdRulesTest : public QObject {
    Q_OBJECT

private slots:
    void reportDaysAgainstTheServersDate()
    {
        const QDate today(2024, 3, 1); // the day after a leap day
        auto report = [&](const QByteArray &days) {
            return parseReport("{\"code\":\"ab12cd\",\"memberId\":\"" + QByteArray(32, '0') +
                                   "\",\"nickname\":\"A\",\"days\":{" + days + "}}",
                               today);
        };
        const auto ok = report("\"2024-02-16\":0,\"2024-02-29\":90000,\"2024-03-15\":12.5");
        QVERIFY(ok.request);
        QCOMPARE(ok.request->code, u"AB12CD"_s);
        QCOMPARE(ok.request->days.size(), size_t(3));
        QCOMPARE(ok.request->days[2].second, 12.5);
        for (const char *days :
             {"\"2024-02-15\":1", "\"2024-03-16\":1", "\"2023-02-29\":1", "\"2024-03-01\":-0.001",
              "\"2024-03-01\":90000.001", "\"2024-03-01\":true", "\"2024-03-01\":null"}) {
            const auto r = report(days);
            QVERIFY2(!r.request, days);
            QCOMPARE(r.refusal.status, 400);
        }
    }

    void rateLimiterRefillsPerAddress()
    {
        RateLimiter limiter(6, 3); // 6 a minute, 3 at once
        const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
        for (int i = 0; i < 3; ++i)
            QVERIFY(limiter.allow("192.0.2.1", t0));
        QVERIFY(!limiter.allow("192.0.2.1", t0));
        QVERIFY(limiter.allow("192.0.2.2", t0));
        // 20 seconds at 6 a minute: two more, not three.
        const auto t1 = t0 + std::chrono::seconds(20);
        QVERIFY(limiter.allow("192.0.2.1", t1) && limiter.allow("192.0.2.1", t1));
        QVERIFY(!limiter.allow("192.0.2.1", t1));
        QCOMPARE(RateLimiter::clientKey("::ffff:192.0.2.7"), std::string("192.0.2.7"));
    }

    void requestEndsWhereTheParserWillStop()
    {
        using State = RequestFrame::State;
        const auto frame = [](std::string_view bytes) { return frameRequest(bytes, 64, 8); };
        // A body of Content-Length bytes; what follows is the next request.
        const std::string_view post = "POST /a HTTP/1.1\r\ncontent-length:  3 \r\n\r\nabcGET";
        QCOMPARE(frame(post).state, State::complete);
        QCOMPARE(frame(post).size, post.size() - 3);
        QCOMPARE(frame(post.substr(0, post.size() - 4)).state, State::incomplete);
        // A line without its carriage return is no header, and does not end the headers.
        QCOMPARE(frame("GET / HTTP/1.1\nContent-Length: 2\n\r\n").size, size_t(35));
        QCOMPARE(frame("GET / HTTP/1.1\r\nX: 1\n\n").state, State::incomplete);
        const auto expect = frame("POST / HTTP/1.1\r\nExpect: 100-Continue\r\n"
                                  "Content-Length: 2\r\n\r\n");
        QVERIFY(expect.state == State::incomplete && expect.expectsContinue);
        const auto large = frame("POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n");
        QVERIFY(large.state == State::complete && large.bodyTooLarge);
        // Refused: no length but chunks, two lengths, a length that is not a number, headers
        // that do not end in time.
        for (const auto &[bytes, status] : std::initializer_list<std::pair<std::string, int>>{
                 {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
                 {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
                 {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
                 {"GET / HTTP/1.1\r\nX-Long: " + std::string(64, 'x'), 431}}) {
            QCOMPARE(frame(bytes).state, State::refused);
            QCOMPARE(frame(bytes).status, status);
        }
    }

    void fetchCacheNeverKeepsAReplyFromBeforeAChange()
    {
        FetchCache cache;
        const QDate day(2024, 3, 4);
        cache.store(u"AB12CD"_s, day, cache.token(u"AB12CD"_s), "v1");
        QCOMPARE(cache.find(u"AB12CD"_s, day), std::optional<QByteArray>("v1"));
        QVERIFY(!cache.find(u"AB12CD"_s, day.addDays(1))); // another day shows other days
        // A reply read before a change and handed back after it is not kept, whether or not
        // the crew was cached before.
        for (const QString &code : {u"AB12CD"_s, u"ZZ99ZZ"_s}) {
            const quint64 token = cache.token(code);
            cache.invalidate(code);
            cache.store(code, day, token, "stale");
            QVERIFY(!cache.find(code, day));
        }
        const quint64 token = cache.token(u"AB12CD"_s);
        cache.invalidate(u"XX11XX"_s); // another crew's change
        cache.store(u"AB12CD"_s, day, token, "v2");
        QCOMPARE(cache.find(u"AB12CD"_s, day), std::optional<QByteArray>("v2"));
    }

    void codesUseEveryCharacterAndIdsNeverRepeat()
    {
        QSet<QChar> used;
        QSet<QString> ids;
        for (int i = 0; i < 3000; ++i) {
            const QString code = newCrewCode();
            QVERIFY2(CrewWire::isCrewCode(code), qPrintable(code));
            for (QChar c : code)
                used.insert(c);
            ids.insert(newMemberId());
        }
        QCOMPARE(used.size(), 36);
        QCOMPARE(ids.size(), 3000);
    }

    void commandLine()
    {
        QString error;
        bool help = false;
        const auto o = CrewdOptions::parse(
            {u"crewd"_s, u"--listen"_s, u"[::1]:0"_s, u"--trust-proxy"_s, u"--db"_s,
             u"postgresql://crew:s%40cret@db.internal:6543/crews?sslmode=require"_s},
            &error, &help);
        QVERIFY2(o, qPrintable(error));
        QCOMPARE(o->host, u"::1"_s);
        QVERIFY(o->limits.trustProxy);
        QCOMPARE(o->database.password, u"s@cret"_s);
        QCOMPARE(o->database.port, 6543);
        QCOMPARE(o->database.options, u"sslmode=require"_s);
        QVERIFY(!o->database.description().contains(u"cret"));
        for (const char *bad : {"--listen=127.0.0.1:99999", "--listen=8787", "--db=mysql://x/y",
                                "--threads=0", "--verbose=1"}) {
            const QStringList pair = QString::fromLatin1(bad).split(u'=');
            QVERIFY2(!CrewdOptions::parse({u"crewd"_s, pair[0], pair[1]}, &error, &help), bad);
        }
    }
};

QTEST_GUILESS_MAIN(CrewdRulesTest)
#include "tst_crewdrules.moc"
