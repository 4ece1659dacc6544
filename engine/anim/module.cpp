// module anim
