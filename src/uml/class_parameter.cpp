#include "uml/class_parameter.h"

#include "foundation/field_splitter.h"

#include <cstdint>

std::string CParameter::DirectionPrefix() const
{
    if (out != 0)
        return in != 0 ? "inout " : "out ";
    return {};
}

std::string CParameter::GetString(int format) const
{
    switch (format) {
    case 0:
        return name + "#" + type + "#" + defaultValue + "#" + std::to_string(reference) + "#" + std::to_string(in) +
               "#" + std::to_string(out);
    case 1:
    case 3: {
        std::string text = type + " ";
        if (reference != 0 && out != 0)
            text += "& ";
        else if (reference != 0)
            text = "const " + text + "& ";
        else if (out != 0)
            text += "* ";
        text += name;
        if (format == 3 && !defaultValue.empty())
            text += " = " + defaultValue;
        return text;
    }
    case 2: {
        std::string text = DirectionPrefix() + name + ":" + type;
        if (!defaultValue.empty())
            text += " = " + defaultValue;
        return text;
    }
    default:
        return {};
    }
}

std::string CParameter::GetDisplayString(bool typeOnly) const
{
    std::string text = DirectionPrefix();
    if (!typeOnly)
        text += name + ":";
    text += type;
    if (!defaultValue.empty())
        text += " = " + defaultValue;
    return text;
}

bool CParameter::IsEqual(const CParameter& other) const
{
    return type == other.type && reference == other.reference && in == other.in && out == other.out;
}

std::unique_ptr<CParameter> CParameter::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "#");
    if (fields.GetSize() != 6)
        return nullptr;
    auto parameter = std::make_unique<CParameter>();
    std::int32_t number = 0;
    fields.GetField(0, parameter->name);
    fields.GetField(1, parameter->type);
    fields.GetField(2, parameter->defaultValue);
    fields.GetField(3, number);
    parameter->reference = number;
    fields.GetField(4, number);
    parameter->in = number;
    fields.GetField(5, number);
    parameter->out = number;
    return parameter;
}

void CParameterContainer::Remove(const CParameter* parameter)
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == parameter) {
            RemoveAt(i);
            return;
        }
    }
}

std::string CParameterContainer::GetString(int format) const
{
    if (format < 0 || format > 3)
        return {};
    const char* separator = format == 0 ? "@" : ", ";
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0)
            text += separator;
        text += GetAt(i)->GetString(format);
    }
    return text;
}

void CParameterContainer::FromString(const std::string& text)
{
    const CFieldSplitter fields(text, "@");
    for (int i = 0; i < fields.GetSize(); ++i) {
        std::string field;
        fields.GetField(i, field);
        Add(CParameter::FromString(field));
    }
}

bool CParameterContainer::IsEqual(const CParameterContainer& other) const
{
    if (GetSize() != other.GetSize())
        return false;
    for (int i = 0; i < GetSize(); ++i)
        if (!GetAt(i)->IsEqual(*other.GetAt(i)))
            return false;
    return true;
}

std::string CParameterContainer::GetDisplayString(bool typeOnly) const
{
    std::string text;
    for (int i = 0; i < GetSize(); ++i) {
        if (i > 0)
            text += ", ";
        text += GetAt(i)->GetDisplayString(typeOnly);
    }
    return text;
}
