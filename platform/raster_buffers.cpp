// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A client buffer integration for Qt's Wayland plugin that offers no GL.
// Every window of the game is drawn by the raster engine into shared memory;
// Qt's default integration (wayland-egl) would load Mesa and LLVM for nothing.
// Qt 6.4 draws its own window frame only when some integration is there and
// says it supports decorations, so "none" is no answer: this one is there,
// says so, and makes no GL surface or context.
//
// PRIVATE API: QtWaylandClient's plugin interface. Debian 12 ships no private
// headers for it, so the two classes are declared here as Qt 6.4 defines
// them (member order is the vtable's; checked against libQt6WaylandClient
// 6.4.2). The package is pinned to the libqt6waylandclient6 it was built
// with (debian/rules), and the build takes this only on Qt 6.4
// (platform/CMakeLists.txt).

#include "platform/raster_buffers.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <QtPlugin>

static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "QtWaylandClient's buffer integration interface is declared here as Qt 6.4 has it");

class QWindow;
class QPlatformOpenGLContext;
class QSurfaceFormat;

namespace QtWaylandClient {
class QWaylandWindow;
class QWaylandDisplay;

class QWaylandClientBufferIntegration {
public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();
    virtual void initialize(QWaylandDisplay* display) = 0;
    virtual bool isValid() const { return true; }
    virtual bool supportsThreadedOpenGL() const { return false; }
    virtual bool supportsWindowDecoration() const { return false; }
    virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
    using Context = QPlatformOpenGLContext;
    virtual Context* createPlatformOpenGLContext(const QSurfaceFormat& glFormat, Context* share) const = 0;
    enum NativeResource { EglDisplay, EglConfig, EglContext };
    virtual void* nativeResource(NativeResource) { return nullptr; }
    virtual void* nativeResourceForContext(NativeResource, QPlatformOpenGLContext*) { return nullptr; }
};

// Q_OBJECT's members spelled out: its meta-object lives in the library, and
// moc must not make another.
class QWaylandClientBufferIntegrationPlugin : public QObject {
public:
    static const QMetaObject staticMetaObject;
    const QMetaObject* metaObject() const override;
    void* qt_metacast(const char* className) override;
    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;
    explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;
    virtual QWaylandClientBufferIntegration* create(const QString& key, const QStringList& parameters) = 0;
};
} // namespace QtWaylandClient

namespace {
class RasterBuffers final : public QtWaylandClient::QWaylandClientBufferIntegration {
public:
    void initialize(QtWaylandClient::QWaylandDisplay*) override {}
    bool supportsWindowDecoration() const override { return true; }
    // The game makes no GL window or context. Were one asked for, Qt takes
    // no platform window as a failed create() and no context as an invalid one.
    QtWaylandClient::QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
    QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&, QPlatformOpenGLContext*) const override
    {
        return nullptr;
    }
};
} // namespace

class TavrinRasterBuffersPlugin final : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
                          "raster_buffers.json")
public:
    QtWaylandClient::QWaylandClientBufferIntegration* create(const QString&, const QStringList&) override
    {
        return new RasterBuffers;
    }
};

#include "raster_buffers.moc"

Q_IMPORT_PLUGIN(TavrinRasterBuffersPlugin)

void UseRasterBuffersOnWayland()
{
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "tavrin-raster");
}
