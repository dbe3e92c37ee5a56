// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_MESSAGECAPTURE_H
#define ZANTH_TEST_MESSAGECAPTURE_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every message logged while it is alive, with its type and
// category, instead of printing it.
class MessageCapture
{
public:
    struct Message
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    MessageCapture()
    {
        // Set before the handler is installed, so that the first message to arrive already finds
        // this object.
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    const QList<Message> &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // "type category: text" lines, easy to compare in QCOMPARE.
    QStringList lines() const
    {
        QStringList result;
        for (const Message &m : m_messages) {
            // The three-argument arg() fills all places in one pass, so a percent sign and digit
            // inside a category or text is never taken for a place to fill.
            result << QStringLiteral("%1 %2: %3").arg(typeName(m.type), QString::fromLatin1(m.category), m.text);
        }
        return result;
    }

    static QString typeName(QtMsgType type)
    {
        switch (type) {
        case QtDebugMsg:
            return QStringLiteral("debug");
        case QtInfoMsg:
            return QStringLiteral("info");
        case QtWarningMsg:
            return QStringLiteral("warning");
        case QtCriticalMsg:
            return QStringLiteral("critical");
        case QtFatalMsg:
            // There is no default label, so a compiler that checks switches over enums can point
            // out a message type that is missing here.
            break;
        }
        return QStringLiteral("fatal");
    }

private:
    // Qt takes a plain function pointer as message handler, so this is static and reaches the
    // recording object through s_current.
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_current) {
            // The category is copied into a QByteArray of its own, because the context is only
            // lent for the duration of the call.
            s_current->m_messages.append({type, QByteArray(context.category), text});
        }
    }

    static inline MessageCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<Message> m_messages;
};

#endif
