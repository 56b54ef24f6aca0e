// Base of the data objects that the data adapter libraries hand to the
// providers: one record of one managed element, copied by value.
#pragma once

class AbstractMRADataObject {
public:
    virtual ~AbstractMRADataObject() = default;
    // Writes the record's fields to the object's log, where the class has
    // anything to tell.
    virtual void logData() = 0;

protected:
    AbstractMRADataObject() = default;
    AbstractMRADataObject(const AbstractMRADataObject&) = default;
    AbstractMRADataObject& operator=(const AbstractMRADataObject&) = default;
};
