// A header whose comments hold braces: { } { and } }
/* a block comment
   class Fake { int m_fake; };
   } */
class Note // the note { shown }
{ // opening brace with a comment }
    /* { */ int m_line; /* } */
    // } a line comment that closes nothing
public:
    void Show( /* bool visible */ );   /* } */
    int m_column; // {
};
