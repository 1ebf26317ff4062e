// The service's checks that need no server: request bodies, limits, ids, the page, options.

#include "CrewRequest.h"
#include "CrewdOptions.h"
#include "FetchCache.h"
#include "InvitePage.h"
#include "RandomIds.h"
#include "RateLimiter.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class CrewdRulesTest : public QObject {
    Q_OBJECT

private slots:
    void namesAreTrimmedAndCountedInCharacters()
    {
        QCOMPARE(checkNickname(u"  Ann \t"_qs).name, u"Ann"_qs);
        QVERIFY(checkNickname(u"  Ann \t"_qs).problem.isEmpty());
        QVERIFY(!checkNickname(u" \t "_qs).problem.isEmpty());
        QVERIFY(checkNickname(QString(32, u'x')).problem.isEmpty());
        QVERIFY(!checkNickname(QString(33, u'x')).problem.isEmpty());
        // An emoji is one character, though two UTF-16 units.
        QVERIFY(checkNickname(QStringLiteral("\U0001F989").repeated(32)).problem.isEmpty());
        QVERIFY(!checkNickname(QStringLiteral("\U0001F989").repeated(33)).problem.isEmpty());
        // Joined emoji and accents are fine; controls, line breaks and direction overrides are not.
        QVERIFY(checkNickname(QStringLiteral("Jos\u00e9 \U0001F468\u200D\U0001F469"))
                    .problem.isEmpty());
        for (const QString &bad :
             {u"a\u0007b"_qs, u"a\tb"_qs, u"a\u2028b"_qs, u"a\u202Eb"_qs, u"a\u2066b"_qs})
            QVERIFY2(!checkNickname(bad).problem.isEmpty(), qPrintable(bad));
        QVERIFY(checkCrewName(QString(48, u'x')).problem.isEmpty());
        QVERIFY(!checkCrewName(QString(49, u'x')).problem.isEmpty());
        QCOMPARE(nicknameKey(u"ANN"_qs), nicknameKey(u"ann"_qs));
    }

    void membershipFields()
    {
        const QByteArray id(32, 'e');
        auto leave = [&](const QByteArray &code, const QByteArray &memberId) {
            return parseLeave("{\"code\":\"" + code + "\",\"memberId\":\"" + memberId + "\"}");
        };
        QCOMPARE(leave("ab12cd", id).request->code, u"AB12CD"_qs);
        QCOMPARE(leave("AB12C", id).refusal.status, 404);
        QCOMPARE(leave("AB12CD!", id).refusal.status, 404);
        // An id that cannot be one of ours is simply not in the crew.
        QCOMPARE(leave("AB12CD", QByteArray(32, 'E')).refusal.status, 403);
        QCOMPARE(leave("AB12CD", QByteArray(31, 'e')).refusal.status, 403);
        QCOMPARE(
            parseKick("{\"code\":\"AB12CD\",\"memberId\":\"" + id + "\",\"nickname\":\" Bob \"}")
                .request->nickname,
            u"Bob"_qs);
        QCOMPARE(parseJoin("{\"code\":\"AB12CD\",\"nickname\":\"A\",\"extra\":[1]}").request->code,
                 u"AB12CD"_qs);
    }

    void reportDaysAgainstTheServersDate()
    {
        const QDate today(2024, 3, 1); // the day after a leap day
        auto report = [&](const QByteArray &days) {
            return parseReport("{\"code\":\"AB12CD\",\"memberId\":\"" + QByteArray(32, '0') +
                                   "\",\"nickname\":\"A\",\"days\":{" + days + "}}",
                               today);
        };
        const auto ok = report("\"2024-02-16\":0,\"2024-02-29\":90000,\"2024-03-15\":12.5");
        QVERIFY(ok.request);
        QCOMPARE(ok.request->days.size(), size_t(3));
        QCOMPARE(ok.request->days[2].second, 12.5);

        for (const QByteArray &days :
             {QByteArray("\"2024-02-15\":1"), QByteArray("\"2024-03-16\":1"),
              QByteArray("\"2023-02-29\":1"), QByteArray("\"2024-3-01\":1"),
              QByteArray("\"2024-03-01\":-0.001"), QByteArray("\"2024-03-01\":90000.001"),
              QByteArray("\"2024-03-01\":true"), QByteArray("\"2024-03-01\":null"),
              QByteArray("\"2024-03-01\":1e400")}) {
            const auto r = report(days);
            QVERIFY2(!r.request, days.constData());
            QCOMPARE(r.refusal.status, 400);
        }
        QByteArray sixteen, seventeen;
        for (int i = -8; i <= 8; ++i) {
            const QByteArray day = "\"" + today.addDays(i).toString(Qt::ISODate).toUtf8() + "\":1";
            seventeen += (i > -8 ? "," : "") + day;
            if (i < 8)
                sixteen += (i > -8 ? "," : "") + day;
        }
        QVERIFY(report(sixteen).request);
        QVERIFY(!report(seventeen).request);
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
        QVERIFY(limiter.allow("192.0.2.1", t0 + std::chrono::seconds(20)));
        QVERIFY(limiter.allow("192.0.2.1", t0 + std::chrono::seconds(20)));
        QVERIFY(!limiter.allow("192.0.2.1", t0 + std::chrono::seconds(20)));

        QCOMPARE(RateLimiter::clientKey("2001:db8:1:2::1"),
                 RateLimiter::clientKey("2001:db8:1:2:ffff::9"));
        QVERIFY(RateLimiter::clientKey("2001:db8:1:2::1") !=
                RateLimiter::clientKey("2001:db8:1:3::1"));
        QCOMPARE(RateLimiter::clientKey("::ffff:192.0.2.7"), std::string("192.0.2.7"));
        QVERIFY(RateLimiter(0, 0).allow("x"));
    }

    void fetchCacheNeverKeepsAReplyFromBeforeAChange()
    {
        FetchCache cache;
        const QDate monday(2024, 3, 4);
        QVERIFY(!cache.find(u"AB12CD"_qs, monday));
        quint64 token = cache.token(u"AB12CD"_qs);
        cache.store(u"AB12CD"_qs, monday, token, "v1");
        QCOMPARE(cache.find(u"AB12CD"_qs, monday), std::optional<QByteArray>("v1"));
        // The next day's fetch shows other days.
        QVERIFY(!cache.find(u"AB12CD"_qs, monday.addDays(1)));

        // A reader that read before a change hands its reply back after it: not kept.
        token = cache.token(u"AB12CD"_qs);
        cache.invalidate(u"AB12CD"_qs);
        QVERIFY(!cache.find(u"AB12CD"_qs, monday));
        cache.store(u"AB12CD"_qs, monday, token, "stale");
        QVERIFY(!cache.find(u"AB12CD"_qs, monday));
        // The same for a crew that was never cached.
        token = cache.token(u"ZZ99ZZ"_qs);
        cache.invalidate(u"ZZ99ZZ"_qs);
        cache.store(u"ZZ99ZZ"_qs, monday, token, "stale");
        QVERIFY(!cache.find(u"ZZ99ZZ"_qs, monday));
        // A change to another crew costs nothing here.
        token = cache.token(u"AB12CD"_qs);
        cache.invalidate(u"XX11XX"_qs);
        cache.store(u"AB12CD"_qs, monday, token, "v2");
        QCOMPARE(cache.find(u"AB12CD"_qs, monday), std::optional<QByteArray>("v2"));
    }

    void codesAndIds()
    {
        const QRegularExpression code(QStringLiteral("^[A-Z0-9]{6}$"));
        QSet<QChar> used;
        QSet<QString> ids;
        for (int i = 0; i < 3000; ++i) {
            const QString c = newCrewCode();
            QVERIFY2(code.match(c).hasMatch(), qPrintable(c));
            QVERIFY(isCrewCode(c));
            for (QChar ch : c)
                used.insert(ch);
            const QString id = newMemberId();
            QVERIFY(isMemberId(id));
            ids.insert(id);
        }
        QCOMPARE(used.size(), 36);
        QCOMPARE(ids.size(), 3000);
    }

    void invitePageEscapesAndHashesItsScript()
    {
        const QByteArray html =
            InvitePage::html(u"AB12CD"_qs, u"<img src=x onerror=alert(1)>"_qs, 1);
        QVERIFY(html.contains("<h1>&lt;img src=x onerror=alert(1)&gt;</h1>"));
        QVERIFY(!html.contains("<img"));
        QVERIFY(html.contains("1 member is"));
        QCOMPARE(InvitePage::escapeHtml(u"a&\"'<>"_qs), u"a&amp;&quot;&#39;&lt;&gt;"_qs);
        // The policy allows exactly the page's own script and style, by their hashes.
        for (const char *tag : {"script", "style"}) {
            const qsizetype open = html.indexOf("<" + QByteArray(tag) + ">") + qstrlen(tag) + 2;
            const qsizetype close = html.indexOf("</" + QByteArray(tag) + ">");
            const QByteArray hash =
                QCryptographicHash::hash(html.mid(open, close - open), QCryptographicHash::Sha256)
                    .toBase64();
            QVERIFY2(InvitePage::contentSecurityPolicy().contains("'sha256-" + hash + "'"), tag);
        }
    }

    void commandLine()
    {
        QString error;
        bool help = false;
        auto o = CrewdOptions::parse(
            {u"crewd"_qs, u"--listen"_qs, u"[::1]:0"_qs, u"--db"_qs,
             u"postgresql://crew:s%40cret@db.internal:6543/crews?sslmode=require"_qs,
             u"--trust-proxy"_qs},
            &error, &help);
        QVERIFY2(o, qPrintable(error));
        QCOMPARE(o->host, u"::1"_qs);
        QCOMPARE(o->port, 0);
        QVERIFY(o->limits.trustProxy);
        QCOMPARE(o->database.engine, Database::Engine::postgresql);
        QCOMPARE(o->database.password, u"s@cret"_qs);
        QCOMPARE(o->database.port, 6543);
        QCOMPARE(o->database.name, u"crews"_qs);
        QCOMPARE(o->database.options, u"sslmode=require"_qs);
        QVERIFY(!o->database.description().contains(u"cret"));

        QCOMPARE(
            CrewdOptions::parse({u"crewd"_qs, u"--db"_qs, u"sqlite:/tmp/x.db"_qs}, &error, &help)
                ->database.path,
            u"/tmp/x.db"_qs);
        for (const QStringList &bad :
             {QStringList{u"crewd"_qs, u"--listen"_qs, u"127.0.0.1:99999"_qs},
              QStringList{u"crewd"_qs, u"--listen"_qs, u"8787"_qs},
              QStringList{u"crewd"_qs, u"--db"_qs, u"mysql://x/y"_qs},
              QStringList{u"crewd"_qs, u"--threads"_qs, u"0"_qs},
              QStringList{u"crewd"_qs, u"--rate-limit"_qs},
              QStringList{u"crewd"_qs, u"--verbose"_qs}})
            QVERIFY2(!CrewdOptions::parse(bad, &error, &help), qPrintable(bad.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(CrewdRulesTest)
#include "tst_crewdrules.moc"
