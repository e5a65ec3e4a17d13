#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

class AutomationObject;

// What one automation call gave: a value, an object, or the reason it failed.
struct AutomationResult {
    bool ok = false;
    QString error;
    QVariant value;
    std::shared_ptr<AutomationObject> object;

    static AutomationResult failure(const QString& reason) { return {false, reason, {}, nullptr}; }
};

// An object of another application driven by automation: properties and methods are reached by
// their dispatch identifiers, as the application's type library numbers them.
class AutomationObject {
public:
    enum class Call { Method, PropertyGet, PropertyPut };

    virtual ~AutomationObject() = default;
    virtual AutomationResult invoke(Call call, int dispatchId, const QVariantList& arguments = {}) = 0;

    AutomationResult method(int dispatchId, const QVariantList& arguments = {}) {
        return invoke(Call::Method, dispatchId, arguments);
    }
    AutomationResult get(int dispatchId) { return invoke(Call::PropertyGet, dispatchId); }
    AutomationResult put(int dispatchId, const QVariant& value) {
        return invoke(Call::PropertyPut, dispatchId, {value});
    }
};

// Creates automation objects by their programmatic identifier ("Outlook.Application").
class AutomationConnector {
public:
    virtual ~AutomationConnector() = default;
    virtual AutomationResult create(const QString& programmaticId) = 0;

    // This system's connector. There is no automation server here, so every creation fails with
    // a reason the user can read.
    static AutomationConnector& platform();
};
