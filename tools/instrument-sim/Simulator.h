#pragma once

#include "Instrument.h"
#include "PacedWriter.h"
#include "PtyPort.h"
#include "RequestReader.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <memory>

namespace davro::sim {

// Plays the instrument on the port: reads requests and sends the answers,
// sends readings by itself when it is a self-sending instrument, and paces
// every byte at the line's speed. While no program has the line open,
// nothing is sent, as a real instrument's bytes are lost on an unopened port.
// Flooding, it sends readings back to back whenever the line takes more.
class Simulator : public QObject {
    Q_OBJECT
public:
    struct Timing {
        std::chrono::nanoseconds characterTime{0};
        int selfSendPeriodMs = 0; // 0: sends only when asked
        bool flood = false;       // readings as fast as the line takes them
    };

    Simulator(std::unique_ptr<PtyPort> port, Instrument instrument, Timing timing,
              QObject *parent = nullptr);

private:
    void readRequests();
    void writeDueBytes();
    void sendReadingBySelf();
    void queueFloodReadings();
    void waitUntilLineTakesMore();
    void send(QByteArrayView bytes);
    void lostListener();
    void checkForListener();

    std::unique_ptr<PtyPort> m_port;
    Instrument m_instrument;
    RequestReader m_requests;
    PacedWriter m_writer;
    QSocketNotifier m_readNotifier;
    QSocketNotifier m_writeNotifier;
    QTimer m_paceTimer;
    QTimer m_selfSendTimer;
    QTimer m_listenerProbe;
    const bool m_flood;
    bool m_listening = false;
};

} // namespace davro::sim
