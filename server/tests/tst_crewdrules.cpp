// SPDX-FileCopyrightText: 2026 The Tockly developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks that need no server and a fixed date or clock: the report window, the rate limiter,
// the fetch cache's handling of a change during a read, how requests are read and refused, codes
// and the command line.

#include "CrewRequest.h"
#include "CrewdOptions.h"
#include "FetchCache.h"
#include "RandomIds.h"
#include "RateLimiter.h"
#include "RequestReader.h"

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

    void requestsAreReadUpToTheirLength()
    {
        using State = RequestReader::State;
        RequestReader reader(64, 8);
        // A body of Content-Length bytes; what follows is the next request.
        const std::string_view post = "POST /a HTTP/1.1\r\ncontent-length:  3 \r\n\r\nabcGET";
        QCOMPARE(reader.read(post), post.size() - 3);
        QCOMPARE(reader.state(), State::complete);
        QCOMPARE(reader.take().body(), std::string("abc"));
        // Bytes come in pieces, and what is not used yet comes again with the next.
        std::string pending = "PUT / HTTP/1.1\r\nContent-Len";
        for (const char *more : {"gth: 2\r\n\r\nx", "yGET"}) {
            pending.erase(0, reader.read(pending));
            QCOMPARE(reader.state(), State::incomplete);
            QVERIFY(!reader.expectsContinue());
            pending += more;
        }
        pending.erase(0, reader.read(pending));
        QCOMPARE(pending, std::string("GET"));
        QCOMPARE(reader.state(), State::complete);
        QCOMPARE(reader.take().body(), std::string("xy"));
        RequestReader expect(64, 8);
        expect.read("POST / HTTP/1.1\r\nExpect: 100-Continue\r\nContent-Length: 2\r\n\r\n");
        QVERIFY(expect.state() == State::incomplete && expect.expectsContinue());
        // Refused: no length but chunks or another coding, two lengths, a length that is not a
        // number or over the limit, lines without their carriage return, headers that do not
        // end in time.
        for (const auto &[bytes, status] : std::initializer_list<std::pair<std::string, int>>{
                 {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
                 {"POST / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 411},
                 {"POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
                 {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
                 {"POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n", 413},
                 {"GET / HTTP/1.1\nContent-Length: 2\n\r\n", 400},
                 {"GET / HTTP/1.1\r\nX-Long: " + std::string(64, 'x'), 431}}) {
            RequestReader refusing(64, 8);
            refusing.read(bytes);
            QCOMPARE(refusing.state(), State::refused);
            QCOMPARE(refusing.status(), status);
        }
        // Also a header that comes in pieces, each under the limit.
        RequestReader pieces(64, 8);
        std::string start = "GET / HTTP/1.1\r\nA: " + std::string(30, 'a') + "\r\nB";
        start.erase(0, pieces.read(start));
        pieces.read(start + ": " + std::string(40, 'b') + "\r\n\r\n");
        QCOMPARE(pieces.state(), State::refused);
        QCOMPARE(pieces.status(), 431);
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
        QCommandLineParser parser;
        const auto o = CrewdOptions::parse(
            parser,
            {u"crewd"_s, u"--listen"_s, u"[::1]:0"_s, u"--trust-proxy"_s, u"--rate-limit=7"_s,
             u"--db"_s, u"postgresql://crew:s%40cret@db.internal:6543/crews?sslmode=require"_s},
            &error);
        QVERIFY2(o, qPrintable(error));
        QCOMPARE(o->host, u"::1"_s);
        QCOMPARE(o->port, 0);
        QVERIFY(o->limits.trustProxy);
        QCOMPARE(o->limits.requestsPerMinute, 7.0);
        QCOMPARE(o->limits.createsPerHour, 20.0); // not given: the default stands
        QCOMPARE(o->threads, 96);
        QCOMPARE(o->database.password, u"s@cret"_s);
        QCOMPARE(o->database.port, 6543);
        QCOMPARE(o->database.options, u"sslmode=require"_s);
        QVERIFY(!o->database.description().contains(u"cret"));
        for (const char *bad : {"--listen=127.0.0.1:99999", "--listen=8787", "--db=mysql://x/y",
                                "--threads=0", "--verbose=1", "--threads", "stray"}) {
            QCommandLineParser p;
            error.clear();
            QVERIFY2(!CrewdOptions::parse(p, {u"crewd"_s, QString::fromLatin1(bad)}, &error), bad);
            QVERIFY2(!error.isEmpty() && !error.contains(u'\n'), qPrintable(error));
        }
    }
};

QTEST_GUILESS_MAIN(CrewdRulesTest)
#include "tst_crewdrules.moc"
