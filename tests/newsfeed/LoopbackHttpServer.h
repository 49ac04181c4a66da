#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <mutex>

namespace testing_support
{

/** A tiny HTTP server on 127.0.0.1 (never any other address) for one test:
    it answers every request with the same reply, records what it received,
    and stops when destroyed or, at the latest, after maxLifetimeMs. */
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::String body;
        bool announceLength = true; // send Content-Length, otherwise close after the body
        bool neverAnswer = false;   // read the request, then keep the connection silent
        int delayMs = 0;            // wait this long before answering
    };

    static constexpr int maxLifetimeMs = 10000;

    explicit LoopbackHttpServer (Reply r) : juce::Thread ("Loopback HTTP"), reply (std::move (r))
    {
        // A client that hangs up early must not kill the test with SIGPIPE.
        std::signal (SIGPIPE, SIG_IGN);
        listening = listener.createListener (0, "127.0.0.1");
        port = listener.getBoundPort();
        startThread();
    }

    ~LoopbackHttpServer() override
    {
        stopThread (3000);
        listener.close();
    }

    bool isListening() const noexcept { return listening; }
    juce::String baseAddress() const { return "http://127.0.0.1:" + juce::String (port); }

    int connectionCount() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return requests.size();
    }

    juce::StringArray receivedRequests() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        return requests;
    }

    /** Waits (bounded) until at least `count` requests have arrived. */
    bool waitForRequests (int count, int timeoutMs = 3000) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (connectionCount() < count)
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (5);
        }
        return true;
    }

    /** A port on 127.0.0.1 where nothing listens (bound once, then released). */
    static int unusedPort()
    {
        juce::StreamingSocket probe;
        probe.createListener (0, "127.0.0.1");
        const auto free = probe.getBoundPort();
        probe.close();
        return free;
    }

private:
    void run() override
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxLifetimeMs;
        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end)
        {
            if (listener.waitUntilReady (true, 20) != 1)
                continue;

            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client != nullptr)
                serve (*client, end);
        }
    }

    void serve (juce::StreamingSocket& client, juce::uint32 end)
    {
        juce::MemoryBlock head;
        char buffer[4096];
        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end
               && head.toString().indexOf ("\r\n\r\n") < 0)
        {
            if (client.waitUntilReady (true, 20) != 1)
                continue;
            const auto got = client.read (buffer, sizeof (buffer), false);
            if (got <= 0)
                return;
            head.append (buffer, (size_t) got);
        }

        {
            const std::lock_guard<std::mutex> guard (lock);
            requests.add (head.toString());
        }

        if (reply.neverAnswer)
        {
            while (! threadShouldExit() && juce::Time::getMillisecondCounter() < end)
                wait (20);
            return;
        }

        if (reply.delayMs > 0)
            wait (reply.delayMs);

        juce::String text;
        text << "HTTP/1.1 " << reply.status << " Test\r\nContent-Type: application/json\r\n";
        if (reply.announceLength)
            text << "Content-Length: " << (int) reply.body.getNumBytesAsUTF8() << "\r\n";
        text << "Connection: close\r\n\r\n" << reply.body;
        client.write (text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
    }

    Reply reply;
    juce::StreamingSocket listener;
    bool listening = false;
    int port = 0;
    mutable std::mutex lock;
    juce::StringArray requests;
};

} // namespace testing_support
