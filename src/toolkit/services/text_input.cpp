#include "toolkit/services/text_input.h"

#include <QtCore/QVariant>
#include <QtGui/QInputMethodEvent>

namespace brevane::toolkit {

namespace {
TextInputClient *g_client = nullptr;
}

std::function<void()> &TextInput::onClientChanged()
{
    static std::function<void()> callback;
    return callback;
}

void TextInput::attach(TextInputClient *client)
{
    if (g_client == client)
        return;
    g_client = client;
    if (onClientChanged())
        onClientChanged()();
}

void TextInput::detach(TextInputClient *client)
{
    if (g_client != client)
        return;
    g_client = nullptr;
    if (onClientChanged())
        onClientChanged()();
}

void TextInput::notifyStateChanged(TextInputClient *client)
{
    if (client && client == g_client && onClientChanged())
        onClientChanged()();
}

TextInputClient *TextInput::currentClient()
{
    return g_client;
}

bool TextInput::handleInputMethodEvent(const QInputMethodEvent &event)
{
    if (!g_client)
        return false;
    InputMethodUpdate update;
    update.commitString = event.commitString();
    update.replacementStart = event.replacementStart();
    update.replacementLength = event.replacementLength();
    update.preeditString = event.preeditString();
    for (const QInputMethodEvent::Attribute &attribute : event.attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            update.preeditCursor = attribute.start;
    g_client->applyInputMethodUpdate(update);
    return true;
}

QVariant TextInput::inputMethodQuery(int query)
{
    switch (Qt::InputMethodQuery(query)) {
    case Qt::ImEnabled: return g_client != nullptr;
    case Qt::ImCursorRectangle:
        return g_client ? QVariant(g_client->caretRectInSurface()) : QVariant();
    case Qt::ImSurroundingText: return g_client ? QVariant(g_client->surroundingText()) : QVariant();
    case Qt::ImCursorPosition: return g_client ? QVariant(g_client->cursorPosition()) : QVariant();
    default: return QVariant();
    }
}

} // namespace brevane::toolkit
