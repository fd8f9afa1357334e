#pragma once
// What actors and weapon owners ask of an animator, whichever back end drives the model: parameters
// by name, and by hash where the back end has hashes (a back end without them ignores the hashed
// setters). Operations a back end cannot do throw std::logic_error; nothing in the game calls them.

#include <string>

namespace GRV::Scripts::Core {

class IAnimator {
public:
    virtual ~IAnimator() = default;
    virtual bool HasParameter(const std::string& name) const = 0;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void SetFloat(const std::string& name, float value) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual float GetFloat(const std::string& name) const = 0;
    virtual int GetInteger(const std::string& name) const = 0;
    virtual void SetInteger(const std::string& name, int value) = 0;
    virtual bool GetBool(const std::string& name) const = 0;
    virtual void SetTrigger(int hash) = 0;
    virtual void SetFloat(int hash, float value) = 0;
    virtual void SetBool(int hash, bool value) = 0;
    virtual float GetFloat(int hash) const = 0;
    virtual bool GetBool(int hash) const = 0;
};

}  // namespace GRV::Scripts::Core
