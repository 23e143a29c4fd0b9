// The bridge conventions the library relies on: handles, strings, values, collections, exceptions,
// callbacks and the virtual-machine state.

#include "util/Oxa_JavaString.h"

#include "com/pelk/workgroup/framework/logging/NativeLogger.h"
#include "java/lang/Integer.h"
#include "java/lang/Throwable.h"
#include "java/util/ArrayList.h"
#include "java/util/Date.h"
#include "java/util/EventObject.h"
#include "java/util/HashSet.h"
#include "java/util/LinkedList.h"
#include "java/util/logging/Level.h"
#include "pelk/sim/FrameworkThreads.h"
#include "pelk/sim/NativeLog.h"
#include "pelk/sim/VirtualMachine.h"
#include "xmog/xmog_java_byte_array.h"
#include "xmog/xmog_java_callback.h"
#include "xmog/xmog_jvm_loader.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace java::lang;
using pelk::oxa::ui::util::identifierText;
using pelk::oxa::ui::util::nonNullText;
using pelk::oxa::ui::util::toJavaString;
using pelk::oxa::ui::util::toQString;

Q_DECLARE_METATYPE(std::u16string)

class tst_bridge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shouldShareOneObjectBetweenCopies()
    {
        // Each fromUtf8 call makes a new object, while copying a handle makes a second reference
        // to the object it already holds. Identity and equality are therefore separate questions:
        // isSameObject answers the first, equals the second.
        const String a = String::fromUtf8("slug");
        const String copy = a;
        const String other = String::fromUtf8("slug");
        QVERIFY(copy.isSameObject(a));
        QVERIFY(!other.isSameObject(a)); // a different object...
        QVERIFY(other.equals(a));        // ...of equal value
        QCOMPARE(other.hashCode(), a.hashCode());
        // Java folds the characters as h = 31 * h + c: s is 115, then 115 * 31 + 108 = 3673, then
        // 3673 * 31 + 117 = 113980, then 113980 * 31 + 103 = 3533483.
        QCOMPARE(a.hashCode(), 3533483); // Java's "slug".hashCode()
    }

    void shouldTellNullApartFromEmpty()
    {
        // A default-constructed handle refers to no object, whereas the constructor on the next
        // line makes a real string of length 0.
        const String null;
        const String empty(u"", 0);
        QVERIFY(null == xmog_null);
        QVERIFY(empty != xmog_null);
        QCOMPARE(empty.length(), 0);
        // A member called through a null handle raises Java's exception as a C++ exception, so
        // callers can catch it instead of losing the process.
        QVERIFY_THROWS_EXCEPTION(NullPointerException, null.length());
        QVERIFY_THROWS_EXCEPTION(NullPointerException, null.toString());
        // Null is allowed as the argument of equals and simply compares unequal; only a null
        // receiver throws.
        QVERIFY(!empty.equals(null));
    }

    void shouldDownCastOrGiveNull()
    {
        // Holding the number as a plain Object hides its static type, so the casts below must go
        // by the type of the object itself.
        const Object asObject = Integer(7);
        QCOMPARE(Integer::dyna_cast(asObject).intValue(), 7);
        // A cast to the wrong type yields a null handle and does not throw, so the result has to
        // be tested before use. The next line shows that null goes in and comes out as null.
        QVERIFY(String::dyna_cast(asObject) == xmog_null);
        QVERIFY(Integer::dyna_cast(Object()) == xmog_null);
        QVERIFY(Integer::dyna_cast(asObject).isSameObject(asObject));
    }

    void shouldGiveJavaTextForms()
    {
        QCOMPARE(toQString(Integer(-12).toString()), QStringLiteral("-12"));
        // The text of a throwable is its full Java class name, a colon with a space, and the
        // message.
        QCOMPARE(toQString(NullPointerException(toJavaString("gone")).toString()),
                 QStringLiteral("java.lang.NullPointerException: gone"));
        // The list is first narrowed to Object, so the text "[]" shows that toString follows the
        // real type behind the handle.
        QVERIFY(toQString(Object(java::util::ArrayList::create()).toString()) == QStringLiteral("[]"));
    }

    void shouldConvertStringsBothWays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QStringLiteral("Evening News");
        QTest::newRow("umlauts") << QStringLiteral("Nachrichten \u00e4\u00f6\u00fc\u00df");
        // These four UTF-8 bytes form one character outside the 16-bit range. It takes two UTF-16
        // units, so the text has 5 + 2 = 7 units, not 6.
        QTest::newRow("surrogate pair") << QString::fromUtf8("clip \xF0\x9F\x8E\xAC");
        // The text is joined from pieces around QChar(0) and has length 3. A conversion that
        // stopped at the first zero would return only "a".
        QTest::newRow("embedded nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("empty") << QString(QLatin1String(""));
    }

    void shouldConvertStringsBothWays()
    {
        QFETCH(QString, text);
        const String java = toJavaString(text);
        // Every row must produce a real object, the empty text included; only a null QString may
        // stand for null.
        QVERIFY(java != xmog_null);
        // Both sides count UTF-16 units, which is why the lengths agree even for the surrogate
        // pair.
        QCOMPARE(java.length(), text.size());
        QCOMPARE(toQString(java), text);
    }

    void shouldReadNullStringAsEmpty()
    {
        // isEmpty() holds for null and for empty QStrings alike, so this check leaves open which
        // of the two comes back.
        const QString q = toQString(String());
        QVERIFY(q.isEmpty());
    }

    void shouldGiveTextThatIsNeverNull()
    {
        namespace fw = com::pelk::automation::news::framework;
        QVERIFY(toQString(String()).isNull()); // the plain conversion keeps null apart
        // Covers the ways a caller can arrive without text: no argument, a null String, a null
        // Object, a default-constructed identifier, and a null QString that has passed through the
        // Java side.
        const QList<QString> empties{nonNullText(), nonNullText(String()), nonNullText(Object()),
                                     identifierText(fw::AutomationID()), nonNullText(toJavaString(QString()))};
        for (const QString& text : empties) {
            QVERIFY(text.isEmpty());
            // Needed beside isEmpty(), which would also accept a null QString.
            QVERIFY(!text.isNull());
        }
        QCOMPARE(nonNullText(String::fromUtf8("Evening News")), QStringLiteral("Evening News"));
        // An object that is not a String is accepted too and gives its own text form.
        QCOMPARE(nonNullText(Object(Integer(42))), QStringLiteral("42"));
        // The identifier is built from two 64-bit halves, high half first. The first gives
        // 01234567-89ab-cdef, the second 0fed-cba987654321, each in lower-case hex with its
        // leading zero kept.
        const fw::AutomationID id(0x0123456789abcdefLL, 0x0fedcba987654321LL);
        QCOMPARE(identifierText(id), QStringLiteral("01234567-89ab-cdef-0fed-cba987654321"));
        QCOMPARE(identifierText(id), toQString(id.toString()));
    }

    void shouldReadValues()
    {
        // The time is in milliseconds and needs more than 32 bits, so narrowing to int on the way
        // would change it.
        QCOMPARE(java::util::Date(1766412000123LL).getTime(), 1766412000123LL);
        QVERIFY(java::util::Date(5).equals(java::util::Date(5)));
        // Both objects are built from 5, but equals also demands the same kind of object.
        QVERIFY(!Integer(5).equals(java::util::Date(5)));

        // Java bytes are signed, so the last element has to come back as -1 and not as 255.
        const xmog_java_byte_array bytes(std::vector<signed char>{1, 2, 3, -1});
        QCOMPARE(bytes.length(), 4);
        signed char out[4] = {};
        // The arguments are the target, the first index and the count. Elements 1 to 3 (2, 3, -1)
        // land in out[0] to out[2], and out[3] keeps its 0.
        bytes.to_native(out, 1, 3);
        QCOMPARE(int(out[0]), 2);
        QCOMPARE(int(out[2]), -1);
        // Starting at 2 and taking 3 would end at 5, past the length of 4, so the whole request is
        // refused.
        QVERIFY_THROWS_EXCEPTION(IndexOutOfBoundsException, bytes.to_native(out, 2, 3));
        QVERIFY_THROWS_EXCEPTION(IndexOutOfBoundsException, bytes.to_native(out, -1, 1));
    }

    void shouldWalkListsBothWays()
    {
        auto list = java::util::ArrayList::create();
        list.add(String::fromUtf8("a"));
        list.add(Integer(2));
        // A null handle is a legal element and counts towards the size.
        list.add(Object());
        QCOMPARE(list.size(), 3);
        QStringList walked;
        for (auto it = list.iterator(); it.hasNext();) {
            const Object o = it.next();
            // The null test has to come first, because toString() on a null handle throws.
            walked << (o == xmog_null ? QStringLiteral("null") : toQString(o.toString()));
        }
        QCOMPARE(walked.join(','), QStringLiteral("a,2,null"));
        QCOMPARE(Integer::dyna_cast(list.get(1)).intValue(), 2);
        // With three elements the valid indexes are 0 to 2, so 3 is the first one refused.
        QVERIFY_THROWS_EXCEPTION(IndexOutOfBoundsException, list.get(3));
        QVERIFY_THROWS_EXCEPTION(IndexOutOfBoundsException, list.get(-1));
        QCOMPARE(list.indexOf(String::fromUtf8("a")), 0); // by equals, not identity

        // An iterator walks the list as it was when it was made.
        auto linked = java::util::LinkedList::create();
        linked.add(Integer(1));
        auto it = linked.iterator();
        linked.add(Integer(2));
        QVERIFY(it.hasNext());
        it.next();
        // The list holds two elements by now, but the iterator was made when there was one and
        // that one has been taken.
        QVERIFY(!it.hasNext());
        // A cast to an interface the object implements succeeds; the next line shows that a cast
        // to a sibling class does not.
        QVERIFY(java::util::List::dyna_cast(linked) != xmog_null);
        QVERIFY(java::util::ArrayList::dyna_cast(linked) == xmog_null);
    }

    void shouldKeepSetElementsUniqueByEquals()
    {
        auto set = java::util::HashSet::create();
        QVERIFY(set.add(String::fromUtf8("x")));
        // This is a different String object with the same text, so the set must compare with
        // equals. The return value false tells the caller that nothing was added.
        QVERIFY(!set.add(String::fromUtf8("x")));
        QVERIFY(set.add(Integer(1)));
        QVERIFY(set.contains(Integer(1)));
        QCOMPARE(set.size(), 2);
    }

    void shouldCatchSubclassesAsThrowable()
    {
        try {
            throw NullPointerException(toJavaString("node"));
        } catch (const Throwable& t) {
            // Catching by the base type loses nothing: the handle still leads to the original
            // object, and dyna_cast recovers its exact type.
            QVERIFY(NullPointerException::dyna_cast(t) != xmog_null);
            QCOMPARE(toQString(t.getMessage()), QStringLiteral("node"));
            // An exception built from a message alone has no cause, and the getter reports that as
            // null.
            QVERIFY(t.getCause() == xmog_null);
            // Without this return the passing path would run on into the QFAIL below.
            return;
        }
        QFAIL("not caught as Throwable");
    }

    void shouldCarryEventSource()
    {
        const Integer source(3);
        const java::util::EventObject event(source);
        QVERIFY(event.getSource().isSameObject(source));
        // An event must have a source, so null is refused at construction. The braces matter: with
        // parentheses the text could be read as declaring a function named Object.
        QVERIFY_THROWS_EXCEPTION(IllegalArgumentException, java::util::EventObject{Object()});
    }

    void shouldReportVirtualMachineState()
    {
        using pelk::sim::VirtualMachine;
        using pelk::sim::VmState;
        // The state is static and shared by the whole process, so the test sets each state
        // explicitly and ends with Absent for the tests that follow.
        VirtualMachine::setState(VmState::Absent);
        QVERIFY(!xmog_jvm_loader::get_jvm_loader_no_create());
        VirtualMachine::setState(VmState::Running);
        QVERIFY(xmog_jvm_loader::get_jvm_loader_no_create());
        QVERIFY(!xmog_jvm_loader::isInShutdownMode());
        VirtualMachine::setState(VmState::ShuttingDown);
        // The loader is still there during shutdown. Its presence alone does not tell a running
        // machine from one going down; isInShutdownMode() does.
        QVERIFY(xmog_jvm_loader::get_jvm_loader_no_create());
        QVERIFY(xmog_jvm_loader::isInShutdownMode());
        VirtualMachine::setState(VmState::Absent);
    }

    void shouldJournalNativeLogEntries()
    {
        using namespace com::pelk::workgroup::framework::logging;
        // The log is static as well; clearing it lets the record count below cover this test
        // alone.
        pelk::sim::NativeLog::clear();
        std::vector<std::string> lines;
        // The sink writes into a local vector through a reference, so it must be replaced before
        // this function ends.
        pelk::sim::NativeLog::setSink([&](const std::string& line) { lines.push_back(line); });
        const auto logger = NativeLogger::getLogger(toJavaString("pelk.test"));
        // Asking twice for the same name gives the same logger object.
        QVERIFY(logger.isSameObject(NativeLogger::getLogger(toJavaString("pelk.test"))));
        // After the level come the message, its alternative wording, the thread number, the source
        // class and method (both null here), and the cause.
        logger.logNative(java::util::logging::Level::SEVERE(), toJavaString("Alert 1: disk"),
                         toJavaString("Alarm 1: Platte"), 4242, String(), String(),
                         NullPointerException(toJavaString("why")));
        pelk::sim::NativeLog::setSinkToStandardError();

        const auto records = pelk::sim::NativeLog::records();
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(QString::fromStdString(records[0].logger), QStringLiteral("pelk.test"));
        QCOMPARE(QString::fromStdString(records[0].level), QStringLiteral("SEVERE"));
        QCOMPARE(QString::fromStdString(records[0].alternativeMessage), QStringLiteral("Alarm 1: Platte"));
        QCOMPARE(records[0].threadId, 4242);
        // Null source names are kept as flags, so a record can tell them from empty text.
        QVERIFY(records[0].sourceClassNull && records[0].sourceMethodNull);
        // One call gives one sink line even with a cause attached; level, logger, thread, message
        // and cause are all found in that single string.
        QCOMPARE(int(lines.size()), 1);
        const QString line = QString::fromStdString(lines[0]);
        QVERIFY2(line.contains(QLatin1String("SEVERE [pelk.test] (thread 4242) Alert 1: disk")), qPrintable(line));
        QVERIFY2(line.contains(QLatin1String("cause: java.lang.NullPointerException: why")), qPrintable(line));
    }

    void shouldNotRunCallbacksOnceDisabled()
    {
        // Framework threads hammer a callback; after xmog_disable returns, nothing may be inside it.
        struct Listener : xmog_java_callback
        {
            std::atomic<int> inside{0};
            std::atomic<int> calls{0};
            std::atomic<bool> calledAfterDisable{false};
            std::atomic<bool> disabled{false};
            void notify()
            {
                // Read on entry, so a call that begins after the flag was set is caught even if it
                // ends at once.
                if (disabled)
                    calledAfterDisable = true;
                ++inside;
                ++calls;
                // Staying inside for a while makes it likely that xmog_disable meets calls in
                // progress. A disable that did not wait for them would then leave the counter
                // above zero.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                --inside;
            }
        } listener;

        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                while (!stop) {
                    // The Invocation lives until the end of the if statement and so spans the
                    // whole notify call. It tests false once the callback is disabled, and the
                    // thread just tries again.
                    if (xmog_java_callback::Invocation call(&listener); call)
                        listener.notify();
                }
            });
        }
        // Disabling starts only after 200 calls, when the threads are known to be busy with the
        // callback.
        while (listener.calls < 200)
            std::this_thread::yield();
        listener.xmog_disable();
        // Set only after xmog_disable has returned. Calls that finish while it waits are allowed
        // and must not count as late.
        listener.disabled = true;
        const int insideAfterDisable = listener.inside;
        // The threads keep trying during this pause, which gives a late call time to show itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        // Join before checking: a failed QCOMPARE returns from the function, and destroying a
        // thread that is still joinable ends the process.
        for (auto& t : threads)
            t.join();
        QCOMPARE(insideAfterDisable, 0);
        QVERIFY(!listener.calledAfterDisable);
        QVERIFY(!listener.xmog_is_enabled());
    }

    void shouldLetACallbackDisableItself()
    {
        struct Listener : xmog_java_callback
        {
            // Disabling happens inside the callback's own invocation. If xmog_disable waited for
            // every running call, it would wait here for itself and never return.
            void notify() { xmog_disable(); }
        } listener;
        pelk::sim::FrameworkThreads::start(1);
        std::atomic<bool> done{false};
        pelk::sim::FrameworkThreads::post([&] {
            if (xmog_java_callback::Invocation call(&listener); call)
                listener.notify();
            // Reached only if notify came back, so it doubles as the check against a deadlock.
            done = true;
        });
        pelk::sim::FrameworkThreads::drain();
        pelk::sim::FrameworkThreads::stop();
        QVERIFY(done);
        // A new invocation from another thread is refused too, so the change made inside the
        // callback lasts.
        QVERIFY(!xmog_java_callback::Invocation(&listener));
    }
};

QTEST_GUILESS_MAIN(tst_bridge)
#include "tst_bridge.moc"
