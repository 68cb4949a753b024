#pragma once
// The base of every record that writes itself into the game record and reads itself back.

class Serializer;
class Deserializer;

class SerializeObject
{
public:
    virtual ~SerializeObject() = default;
    /// Appends the object's record to the writer.
    virtual void Save(Serializer& out) const = 0;
    /// Reads the object's record at the reader's position. A short or damaged stream leaves
    /// the reader failed (Deserializer::Failed); the caller abandons the load.
    virtual void Load(Deserializer& in) = 0;
};
